#pragma once

#include <vector>

#include "backoffice/finance/bankfiles/remittance/relatorios_boletos.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QComboBox;
class QRadioButton;

namespace tavil::backoffice {

// "Boletos transmitidos / pendentes": the boletos of the period by account and wallet, for every account or
// the one chosen in "Banco:".
class TFormRelBoletosEmitidos : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TFormRelBoletosEmitidos(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QComboBox *cbxBancos;
    QRadioButton *rbTransmitidos;
    QRadioButton *rbPendentes;
    std::vector<bankfiles::TLinhaBoletoEmitido> qryBoletos;

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::vector<bankfiles::TContaBoletos> m_contas;
};

// "Documentos com QRCode PIX": the receivables issued with a PIX QR code in the period, by PIX account.
class TformRelQRCodePIX : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelQRCodePIX(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QRadioButton *rbtodos;
    QRadioButton *rbDinamico;
    QRadioButton *rbEstatico;
    QRadioButton *RadioButtonStatusTodos;
    QRadioButton *RadioButtonStatusPendentes;
    QRadioButton *RadioButtonStatusRecebidas;
    std::vector<bankfiles::TLinhaDocumentoPix> qryDados;

    void FormShow() override;
    void CarregaConsultas() override;
};

void InstalaRelatoriosBoletos();

} // namespace tavil::backoffice
