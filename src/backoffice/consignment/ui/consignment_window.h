#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QDialog>

#include "backoffice/consignment/consignment.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QAction;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

namespace tavil::backoffice {

// "Filtros": the situation, the order date, late instalments, the customer and the order number; OK leaves
// the condition and its summary in `condicao`.
class TFormFiltrosConsignado : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFiltrosConsignado(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QRadioButton *rbTodos, *rbFinalizados, *rbPendentes;
    QCheckBox *chbxDataPedido, *chbxParcelasAtraso;
    QDateEdit *dtpInicio, *dtpFim;
    QLineEdit *EditCliente, *EditPedido;
    QListWidget *DBGridCliente;
    // "Formas de pesquisa": "Campo inteiro", "Começando com" (initially) or "Contendo".
    QToolButton *SpeedButtonProcuraCliente;
    QAction *PesquisarCampoInteiro, *PesquisarComecandoCom, *PesquisarContendo;
    QPushButton *btnOK;
    TCondicaoConsignado condicao;
    // The customer chosen in the list (0: none).
    int idCliente = 0;

    void chbxDataPedidoClick();
    void dtpInicioChange();
    // Enter in the customer box: the list of matching customers; the customer typed, when it is the only
    // row, is taken at once.
    void pesquisaCliente();
    void escolheCliente(int linha);
    void btnOKClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    platform::db::Connection &m_conexao;
    std::vector<std::pair<int, QString>> m_clientes;
};

// "Controles de pedidos consignados": the consignment orders with their documents and instalment, the
// due-date change of the order's instalment and the store's consignment settings.
class TFormConsignado : public QDialog
{
    Q_OBJECT
public:
    explicit TFormConsignado(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QTabWidget *PageControl1;
    QWidget *tsConsignados, *tsConfiguracoes, *tsComoFunciona;
    QTableWidget *DBGConsignado;
    QLabel *lblFiltros;
    QWidget *pnlDetalhes;
    QLabel *lblStatus, *lblTipoDevolucao, *lblSituacao;
    QGroupBox *pnlPedido, *pnlNFCe, *pnlDevolucao, *pnlNovoPedido, *pnlNovaNFCe;
    QLabel *lblPedido, *lblNFCe, *lblParcela, *lblVencimento, *lblValor, *lblSituacaoParcela;
    QLabel *lblDevolucao, *lblNovoPedido, *lblNovaNFCe;
    QLabel *lblParcela2, *lblVencimento2, *lblValor2, *lblSituacaoParcela2;
    QWidget *pnlVencimento;
    QLabel *lblVencimentoParcela;
    QDateEdit *dtpVencimento;
    QPushButton *btnOKParc, *Label68;
    QComboBox *cbParcelamento;
    QSpinBox *edtDias;
    QPushButton *btnCriar;
    QCheckBox *chbxSenhaDevolucao, *chbxSenhaVencimento;
    QPushButton *btnAtualizar, *btnFiltrar, *btnVencParc, *btnRelatorio, *btnOk;
    QWidget *pnlFerramentas;

    std::vector<TConsignado> consignados;
    std::vector<TParcelamento> parcelamentos;
    // The supervisor's password (asked before the due-date change when the setting says so, and on entering
    // the settings page); true lets the user go on.
    std::function<bool()> solicitaSupervisor;
    // The filter dialog run by "Filtrar"; its condition, or nothing when it was not confirmed.
    std::function<bool(TCondicaoConsignado &)> executaFiltro;
    // The preview of "Relatório" (with the exports the report forms offer).
    std::function<void(platform::report::Report &)> visualizaRelatorio;

    void SelecionarConsignados(const TCondicaoConsignado &condicao);
    void AtualizaDetalhes();
    void ParcelamentoPadrao();
    void ControleBarraInferior();
    void btnAtualizarClick();
    void btnFiltrarClick();
    void btnVencParcClick();
    void btnOKParcClick();
    void Label68Click();
    void btnRelatorioClick();
    void btnCriarClick();
    void btnOkClick();
    void PageControl1Change();
    const TConsignado *atual() const;

private:
    // The document, due date, amount and situation of an instalment; "Parcela recebida" (and, with
    // `comPagamentoParcial`, "Pagamento parcial") gets the amount received.
    void mostraParcela(const std::array<QLabel *, 4> &rotulos, const TParcelaConsignado &p,
                       bool comPagamentoParcial);
    platform::db::Connection &m_conexao;
};

// Installs "TFormConsignado" in the form registry, built on the main connection.
void InstalaConsignado();

} // namespace tavil::backoffice
