#pragma once

// Window-system handles, opaque as on their home platform. The platform layer
// hands them out and takes them back; nothing else looks inside.
struct HDC__;
struct HGLRC__;
struct HPBUFFERARB__;
typedef HDC__ *HDC;
typedef HGLRC__ *HGLRC;
typedef HPBUFFERARB__ *HPBUFFERARB;
