#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "platform/core/currency.h"
#include "shared/payments/acquirer/stone_pedidos.h"
#include "shared/payments/acquirer/stoneconnect_manager.h"
#include "shared/payments/acquirer/webhooks_manager.h"
#include "shared/routines/ui/padrao_cfe.h"

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared::acquirer {

// One card transaction that paid the order.
struct TDados_Stone2_0
{
    QString Order_ID;
    QString Cobranca_ID;
    QString Stone_ID;
    platform::Currency Amount;
    QString AccountFundingSource;
    QString SchemeName;
    int InstallmentQuantity = 0;
    QString AuthorizationCode;
    QString TerminalSerialNumber;
};

class TLstDados_Stone2_0
{
public:
    void Add(const TDados_Stone2_0 &dados) { m_itens.push_back(dados); }
    const TDados_Stone2_0 &getDados_Stone2_0(int indice) const { return m_itens.at(size_t(indice)); }
    int Count() const { return int(m_itens.size()); }

private:
    std::vector<TDados_Stone2_0> m_itens;
};

// The dialog that carries one card payment on the Stone POS terminals from the order's creation to its end:
// it follows the payment through the relay every 3 s (or reads the order itself when the relay fails) and
// ends with OK (paid: Dados_Stone2_0) or Cancel (cancelled, or the order was not created). It cannot be
// closed any other way.
class TfrmPOSStoneProgress : public TFormPadraoCFe
{
    Q_OBJECT
public:
    explicit TfrmPOSStoneProgress(platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TfrmPOSStoneProgress() override;

    // Creates the order and shows the dialog modally; answers the modal result (QDialog::Accepted = OK).
    int Realizar_Venda_POS(const TPreTransacao_Pag &pagamento, TStone2_0_TipoIntegracao tipo, bool imprimir);
    // The steps of Realizar_Venda_POS before the dialog is shown: true when the order was created (the
    // dialog may be shown); false when it was not (the message was shown, the result is Cancel).
    bool IniciaVenda(const TPreTransacao_Pag &pagamento, TStone2_0_TipoIntegracao tipo, bool imprimir);

    // After OK: the card transactions that paid the order (the caller owns the list); none otherwise.
    std::unique_ptr<TLstDados_Stone2_0> Dados_Stone2_0() const;
    bool bInf_DadosManualmente() const { return m_infManual; }
    void updateMessage(const QString &texto);
    void setVisible(bool visible) override;

    QLabel *imgLogo;
    QLabel *lblWebhook;
    QLabel *lblInfo;
    QWidget *pnlMensagem;
    QLabel *lbMensagem;
    QWidget *pnlBotoes;
    QPushButton *spdCancelar;
    QPushButton *spdConcluida;
    QPushButton *spdErro;
    QTimer *TimerStatus;

public Q_SLOTS:
    void spdConcluidaClick();
    void spdCancelarClick();
    void spdErroClick();
    void lblWebhookClick();
    void TimerStatusTimer();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *evento) override;
    void lbFecharClick() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TPedido2_0_Status StatusWebhook(const QString &id);
    int StatusPedido(const TStone2_0_Retorno &pedido, bool cancelando);
    bool PerguntaDadosManuais();
    void Fecha(int resultado);
    bool EstradaWebhook() const { return m_webhookOk && !m_desativouWebhook; }
    static void Informa(const QString &texto);

    platform::db::Connection *m_conexao;
    TStoneConnect_Manager Stone;
    TWebhooks_Manager WebHook;
    TPreTransacao_Pag PreTransacao_Pag;
    std::unique_ptr<TStone2_0_Retorno> Pedido2_0_Enviado;
    std::unique_ptr<TStone2_0_Pedidos> Ped2_0_Webhook;
    bool bFechar = false;
    bool bExibindoErro = false;
    bool m_desativouWebhook = false;
    bool m_webhookOk = false;
    bool bBuscouWebHook2_0 = true;
    bool m_infManual = false;
    TStone2_0_TipoIntegracao FStone2_0_TipoIntegracao = ts2tp_ListagemPedido;
    QString FsJSON_Transacao;
};

} // namespace tavil::shared::acquirer
