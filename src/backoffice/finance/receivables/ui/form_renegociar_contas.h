#pragma once

#include <functional>

#include <QDialog>

#include "backoffice/finance/receivables/renegociacao.h"
#include "platform/core/currency.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// "Renegociar Contas - Recebimento": the values of the selected receivables, the discount, the payment form,
// plan and chart account, the generated instalments, and "Confirmar" recording it all in one transaction
// (contas::ConfirmaRenegociacao). The opener sets the properties and the old accounts before showing.
namespace tavil::backoffice {

class TFrenegociarContas : public QDialog
{
    Q_OBJECT
public:
    explicit TFrenegociarContas(platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);

    contas::TTipoConta tpConta = contas::TTipoConta::tpReceber;
    platform::Currency valorOriginal;
    platform::Currency valorJuro;
    platform::Currency valorDesconto;
    int idCtaRec = 0;
    int id_cliente = 0;
    QString cliente;
    QString documento;
    QString inv_referencia;
    int id_portador = 0;
    int id_ctapla_origem = 0;
    int idFuncionario = 0;
    std::vector<contas::TContaRenegociada> contasAntigas;
    int id_renegociacao = 0;

    QLabel *lblValorOriginal;
    QLabel *lblValorJuros;
    QLabel *lblValorTotal;
    QLabel *lblNovoValor;
    QFormLayout *layoutValores;
    QRadioButton *rbValorTotal;
    QRadioButton *rbValorOriginal;
    QLineEdit *edtDesconto;
    QComboBox *dblFormaPagtoSis;
    QComboBox *dblParcelamento;
    QComboBox *dblPlanoContas;
    QLineEdit *edtPrefixoConta;
    QTableWidget *DBGridFatura;
    QPushButton *BitBtnConfirmar;
    QPushButton *BitBtnCancelar;

    platform::dataset::ClientDataSet &parcelas() { return m_parcelas; }
    contas::TValoresRenegociacao valores() const { return m_valores; }

    // Whether the renegotiation may open: with SENHA_RENEGOCIAR_DIVIDAS "1" (read for `idFuncionario`) only
    // when `supervisor` releases it (none: refused); a refusal shows "Usuário não tem permissão para esta
    // funcionalidade.\rVerifique nos Parametros do sistema, a aba Cobrança.".
    static bool Liberada(platform::db::Connection &conexao, int idFuncionario,
                         const std::function<bool()> &supervisor);

    void edtDescontoExit();
    void dblParcelamentoChange();
    void BitBtnConfirmarClick();
    // A value typed in the grid (Enter): kept, and the following rows share what is left of NovoValor.
    void ValorDigitado(int linha, const QString &texto);
    // A due date typed in the grid: "Data inválida" for a text that is no date; the first row's new date
    // repeats its day on the following months under VCTO_MESMO_DIA "S".
    void VencimentoDigitado(int linha, const QString &texto);
    // A bearer chosen on a row: every following row without one takes it.
    void PortadorEscolhido(int linha, int idPortador);
    // A card slip typed on a row: only under the card form (4); every following row without one takes it.
    void CVDigitado(int linha, const QString &texto);

protected:
    void showEvent(QShowEvent *event) override;
    // The instalment grid's keys: Enter moves to the next column, from the last to the next row and past the
    // last row to "Confirmar"; Insert and Ctrl+Delete add or delete nothing.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carregaPlanos();
    void calculaValores();
    void mostraParcelas();
    contas::TPlanoRenegociacao planoEscolhido() const;
    contas::TRegrasParcelas regras() const;

    platform::db::Connection *m_conexao;
    platform::dataset::ClientDataSet m_parcelas;
    contas::TValoresRenegociacao m_valores;
    QList<QPair<int, QString>> m_portadores; // TB_CONTA_PORTADOR, for the grid's bearer column
    bool m_mostrado = false;
    bool m_preenchendo = false;
};

} // namespace tavil::backoffice
