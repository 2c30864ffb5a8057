#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>

// The MD5 digest (RFC 1321) of the bytes added so far. Only the password
// digest uses it.
class Md5 {
public:
    Md5() : hash_(QCryptographicHash::Md5) {}

    void Add(QByteArrayView bytes) { hash_.addData(bytes); }
    // The 16 digest bytes of everything added.
    QByteArray Digest() const { return hash_.result(); }
    void Reset() { hash_.reset(); }

private:
    QCryptographicHash hash_;
};
