#pragma once

// The video library's image side in one include.

#include "kx_bmp.h"
#include "kx_dng.h"
#include "kx_frame.h"
#include "kx_image.h"
#include "kx_jpeg.h"
#include "kx_tiff.h"
#include "kx_video.h"
#include "tvk_video_types.h"
#include "kx_image_file.h"
