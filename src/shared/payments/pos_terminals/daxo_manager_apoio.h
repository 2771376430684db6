#pragma once

#include <QString>

// What the parts of the Daxo client share.
namespace tavil::shared::pos {

// A failure inside an operation, shown (or kept) by the operation itself.
struct ErroDaxo
{
    explicit ErroDaxo(QString t) : texto(std::move(t)) {}
    QString texto;
};

inline QString MsgTesteSemSucesso()
{
    return QStringLiteral("Teste de conexão com o Daxo sem sucesso.\r\n\r\nVerifique se o Daxo do endereço "
                          "configurado está em execução.\r\nVerifique máquina/IP/porta configuradas.");
}

} // namespace tavil::shared::pos
