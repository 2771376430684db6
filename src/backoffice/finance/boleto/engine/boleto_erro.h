#pragma once

#include <stdexcept>

#include <QString>

namespace tavil::backoffice::boleto {

// A failure of the boleto engine, with its Portuguese message.
class EFscBoleto : public std::runtime_error
{
public:
    explicit EFscBoleto(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

} // namespace tavil::backoffice::boleto
