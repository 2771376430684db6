#pragma once

#include <vector>

#include "backoffice/finance/bankfiles/remittance/remessa_carteira.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace tavil::backoffice {

// "Gerar arquivos de cobrança para transmissão": the configured boleto wallets with the boletos to send
// and the write-off requests of each, ticked when they have any; "Gerar arquivos " runs the remittance of
// every ticked wallet (pending boletos, or the period's re-creation), "Mostrar arquivo na pasta" opens the
// folder of the row's file.
class TFBancoTransmissao : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFBancoTransmissao(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QTableWidget *dbgCarteiras;
    QPushButton *btnGerar;
    QPushButton *btnAbrirArquivo;
    QRadioButton *radioButtonPendentes;
    QRadioButton *radioButtonRecriar;
    QWidget *panelDate;
    QDateEdit *dateInicio;
    QDateEdit *dateFim;
    QCheckBox *CheckBoxGeraSegS;

    // The wallet rows (the grid shows them).
    const std::vector<bankfiles::TLinhaCarteira> &carteiras() const { return m_carteiras; }
    // The run's clock (tests); null: the database server's.
    std::function<QDateTime()> Relogio;

    void FormCreate() override;
    void FormShow() override;
    void btnGerarClick();
    void btnAbrirArquivoClick();

protected:
    // The space bar in the grid ticks or unticks the current wallet.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void alternaMarca(int linha);
    void preencheGrade();
    void atualizaLinha(int linha);
    void linhaAtualMudou();

    platform::db::Connection &m_conexao;
    std::vector<bankfiles::TLinhaCarteira> m_carteiras;
};

// The window in the form registry and the receivables browse's "&Gerar arquivos de cobrança para
// transmissão" (it first checks that a supported wallet is configured), the notary window and the two
// reports.
void InstalaFormulariosRemessa();

} // namespace tavil::backoffice
