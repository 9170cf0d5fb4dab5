/*
 * Releases the owned descriptor exactly once, whether its owner is destroyed or overwritten by a
 * move.
 */
#include "helper/filedescriptor.h"

#include <unistd.h>

FileDescriptor::FileDescriptor(int fd)
    : m_fd(fd)
{
}

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileDescriptor::FileDescriptor(FileDescriptor &&other) noexcept
    : m_fd(other.m_fd)
{
    // Leaving -1 behind keeps the moved-from destructor from closing the descriptor this object
    // now owns.
    other.m_fd = -1;
}

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}
