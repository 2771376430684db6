#pragma once

#include <stdexcept>

#include <QString>

namespace tavil::fiscal {

// Error of the fiscal-document layer; the message is the system's own text.
class EFscException : public std::runtime_error
{
public:
    explicit EFscException(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A value that cannot be taken as the date, time or number its field asks for.
class EConversaoErro : public EFscException
{
public:
    using EFscException::EFscException;
};

} // namespace tavil::fiscal
