#pragma once

#include <functional>

#include "pos/sale/closing/sequence/sale_closing_change_wallet.h"

class QDialog;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// The change-to-wallet service of the station over the sale screen's hub: the service's calls, its charge
// window, its wait window and the deposit's result window.
class TTrocoCarteiraTela : public fechamento::ITrocoCarteira
{
public:
    TTrocoCarteiraTela(QWidget &hub, platform::db::Connection &conexao,
                       std::function<int(QDialog &)> executaModal);

    bool Ativo() override;
    bool JanelaCobranca(fechamento::TCobrancaTrocoSimples &cobranca) override;
    int Cobra(const QString &cpf, platform::Currency valor) override;
    bool ConfereCobranca(int idCobranca) override;
    void Progresso(const QString &texto) override;
    bool Entrega(const QString &cpf, platform::Currency valor) override;
    void ResultadoEntrega(const QString &detalhes, platform::Currency valor, const QString &cpf,
                          bool sucesso) override;

private:
    QWidget &m_hub;
    platform::db::Connection &m_conexao;
    std::function<int(QDialog &)> m_executaModal;
};

} // namespace tavil::pos
