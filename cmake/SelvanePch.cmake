# Precompiled Qt headers for the Qt-heavy library targets, to keep clean builds (CI: two cores,
# no compiler cache) short. A target opts in with one line after its add_library:
#
#   selvane_precompile_qt(<target> [WIDGETS] [NETWORK])
#
# Core (and Gui/Widgets, Network when asked) are precompiled once per target. Off by default while
# ccache is in use: ccache cannot cache compilations that use a precompiled header, and with a warm
# cache they cost more than they save; off in the batched build too, where each batch parses the
# headers once anyway. -DSELVANE_PCH=ON/OFF decides explicitly.
if(SELVANE_FAST_BUILD OR (SELVANE_CCACHE AND NOT DEFINED ENV{CCACHE_DISABLE}))
  set(selvane_pch_default OFF)
else()
  set(selvane_pch_default ON)
endif()
option(SELVANE_PCH "Precompile the Qt headers of the Qt-heavy targets" ${selvane_pch_default})

function(selvane_precompile_qt target)
  if(NOT SELVANE_PCH)
    return()
  endif()
  cmake_parse_arguments(P "WIDGETS;NETWORK" "" "" ${ARGN})
  set(headers
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QList>
    <QtCore/QHash> <QtCore/QMap> <QtCore/QVariant> <QtCore/QTimer> <QtCore/QDebug>
    <QtCore/QDateTime> <QtCore/QPointer> <QtCore/QSettings>
    <memory> <vector> <string> <functional> <algorithm> <cstdint>)
  if(P_WIDGETS)
    list(APPEND headers <QtGui/QImage> <QtGui/QPainter> <QtWidgets/QWidget> <QtWidgets/QDialog>
      <QtWidgets/QMainWindow> <QtWidgets/QLabel> <QtWidgets/QPushButton> <QtWidgets/QLayout>
      <QtWidgets/QMenu> <QtGui/QAction> <QtWidgets/QMessageBox>)
  endif()
  if(P_NETWORK)
    list(APPEND headers <QtNetwork/QHostAddress> <QtNetwork/QUdpSocket>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
