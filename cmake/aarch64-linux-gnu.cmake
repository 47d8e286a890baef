# Cross build for 64-bit ARM (a Raspberry Pi with a 64-bit system) on an amd64 machine:
# clang for the aarch64 target, lld, and Debian's arm64 libraries unpacked in a system
# folder of their own (scripts/install-arm64-deps.sh makes it). Qt's code generators
# (moc, rcc, uic) are the host's. The tests run under qemu-aarch64-static, called with the
# system folder's loader, so no binfmt registration is needed.
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DBREMORA_ARM64_SYSROOT=/path/to/sysroot
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

if(NOT BREMORA_ARM64_SYSROOT)
  if(DEFINED ENV{BREMORA_ARM64_SYSROOT})
    set(BREMORA_ARM64_SYSROOT $ENV{BREMORA_ARM64_SYSROOT})
  else()
    set(BREMORA_ARM64_SYSROOT $ENV{HOME}/.cache/bremora/arm64-sysroot)
  endif()
endif()
if(NOT EXISTS ${BREMORA_ARM64_SYSROOT}/usr/include/aarch64-linux-gnu)
  message(FATAL_ERROR "No arm64 system folder at ${BREMORA_ARM64_SYSROOT}: "
                      "run scripts/install-arm64-deps.sh first")
endif()
# Checks of the compiler run in try_compile projects: they need the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BREMORA_ARM64_SYSROOT)

set(CMAKE_SYSROOT ${BREMORA_ARM64_SYSROOT})
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=lld)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -fuse-ld=lld)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -fuse-ld=lld)
find_program(CMAKE_STRIP NAMES aarch64-linux-gnu-strip llvm-strip)
find_program(CMAKE_OBJCOPY NAMES aarch64-linux-gnu-objcopy llvm-objcopy)

# Libraries and headers from the system folder only; programs from the host.
set(CMAKE_FIND_ROOT_PATH ${BREMORA_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${BREMORA_ARM64_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    ${BREMORA_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${BREMORA_ARM64_SYSROOT}/usr/share/pkgconfig)

set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Under the emulator Qt does not find its plugin folder by itself: it is named outright.
find_program(BREMORA_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BREMORA_QEMU_AARCH64} -L ${BREMORA_ARM64_SYSROOT} -E
    QT_PLUGIN_PATH=${BREMORA_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins)
