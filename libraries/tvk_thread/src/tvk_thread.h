#pragma once

// The message-thread runtime of the static libraries in one include: threads and message threads,
// messages, the runtime's exceptions, the log sink and the formatting helper.

#include "fmt_to_string.h"
#include "kx_exception.h"
#include "kx_log_sink.h"
#include "kx_logic_error.h"
#include "kx_message.h"
#include "kx_msg_thread.h"
#include "kx_note.h"
#include "kx_sync_message.h"
#include "kx_thread.h"
