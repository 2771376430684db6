#pragma once

#include <QDialog>

#include "backoffice/documents/sale/imports/devolucao_compra.h"
#include "backoffice/documents/sale/imports/pesquisa_devolucao.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QKeyEvent;
class QTabWidget;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

#include <functional>

namespace tavil::backoffice::sale_imports {

// "Seriais": the serials of a returned line, ticked to go back with it.
class TfrmSeriais_devolucao : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSeriais_devolucao(QWidget *parent = nullptr);
    // Lists the serials, ticking those already chosen.
    void addSeriais(const std::vector<TSerialDevolucao> &seriais, const std::vector<int> &escolhidos);
    std::vector<int> Marcados() const;

    QListWidget *CheckListBoxSerial;
    QPushButton *btnOK;

private:
    std::vector<int> m_ids;
};

// "Pesquisar no banco de dados": a purchase found by number, series and supplier CNPJ, then its lines to
// return to the supplier (or to import into a sale): bought, already returned and the quantity to return now,
// the only column typed. OK keeps the picker open while a line asks more than is available or a negative
// quantity. "Documentos sem vínculo": references to documents that are not in the database, each checked
// before it is kept (hidden in import mode and when the nature is a remittance return).
class TFormNFVenda_Pesquisa_Devolucao : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNFVenda_Pesquisa_Devolucao(platform::db::Connection &conexao, bool bItensNFC = false,
                                             QWidget *parent = nullptr);

    // Loads the lines of the purchase (by its key).
    void CarregaCompra(int idNFCompra);
    // The partial return of that purchase: its number, series and supplier CNPJ searched at once and the
    // purchase taken, its lines loaded with every quantity to return at 0 and the whole return unticked, so
    // that the user types the quantities.
    void DefineDevolucaoParcial(int idNFCompra);
    const std::vector<TLinhaDevolucao> &Linhas() const { return m_linhas; }
    int ID_NFCompra() const { return m_idNFCompra; }
    const std::vector<TCompraEncontrada> &Compras() const { return m_compras; }
    const std::vector<TVinculoManual> &VinculosManuais() const { return m_vinculos; }
    // The invoice's references typed by hand, shown on "Documentos sem vínculo".
    void DefineVinculosManuais(std::vector<TVinculoManual> vinculos);
    // References to consumer sale notes (model 02): only "Documentos sem vínculo", with the single type
    // "Nota de venda a Consumidor Final (Modelo 02)" (model "02" locked, purpose 1).
    void DefineModelo02();
    bool Modelo02() const { return m_modelo02; }
    // Closed with "Retorno - referenciar" ticked: the purchase is only referenced, no line returned.
    bool bRetReferenciar = false;
    // The nature's CFOP is an exit remittance/return: the manual-reference tab is hidden.
    void DefineBuscaDeRetorno(bool retorno);

    // The purchase search (Enter in the number, series or CNPJ edit): "Número inválido." for a number that
    // is not one, "Nota fiscal não encontrada." when nothing matches.
    void PesquisaNotaCompra();
    // "Selecionar": the lines of the purchase chosen in the list.
    void btnSelecionarClick();
    // "Incluir" on the manual-reference tab: the edits as a new reference, kept only when its checks pass.
    void btnIncluirVinculoClick();
    void btnExcluirVinculoClick();
    // "OK" on the tab: the edits go to the reference chosen in the list (checked as a new one is), or
    // become a new one when none is chosen.
    void btnSemVinculoOKClick();
    // A reference chosen in the list comes into the edits with its type, which stays locked until
    // "Alterar" (btnTipoDocumentoAlterar).
    void CarregaVinculo(int linha);
    // "Seriais" on the current line: the ticked serials go back with it and its quantity becomes their count.
    void btnSeriaisClick();
    // The serial dialog shown modally (default exec()).
    std::function<int(QDialog &)> executaDialogo;
    QPushButton *btnSeriais;

    QTabWidget *pgcPesquisa;
    QLineEdit *edtNumero, *edtSerie, *edtCNPJ;
    QTableWidget *DBGridOrigem;
    QPushButton *btnPesquisar, *btnSelecionar;
    // manual references
    QComboBox *rgTipoDocumento, *cbxUF;
    QLineEdit *edtChave, *edtModelo, *edtSerieVinculo, *edtNumeroVinculo, *edtCNPJVinculo;
    QDateEdit *edtDataVinculo;
    QTableWidget *grdVinculos;
    QPushButton *btnIncluirVinculo, *btnExcluirVinculo, *btnSemVinculoOK, *btnTipoDocumentoAlterar;
    QLabel *lblItens;
    QTableWidget *grdItens;
    QCheckBox *chbxDevolucaoTotal, *chbxRetorno;
    // the line filter ("Pesquisa por código, descrição, código de barras ou referência")
    QLineEdit *edtPesquisaItem;
    QPushButton *btnPesquisaItem, *btnZerarTodos;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

    void btnOKClick();
    // The line filter from the search edit (blank: every line).
    void FiltraItens();
    // "Zerar todos": every quantity to return at 0, the focus on OK.
    void btnZerarTodosClick();

protected:
    // Entering the number, series or CNPJ edit closes both lists; Enter in the lines goes to the next line
    // (from the last one to OK).
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Enter moves to the next control (a focused button is pressed), Ctrl+G presses OK, Esc cancels.
    void keyPressEvent(QKeyEvent *evento) override;

private:
    // The purchase list and the line list emptied: no purchase is selected.
    void FechaListas();
    // The next line shown of the list (its quantity to return), or OK after the last one.
    void ProximaLinha();
    void SelecionaCompra(int linha);
    void MostraCompras();
    void MostraLinhas();
    void MostraVinculos();
    void AjustaBotaoSeriais();
    void AjustaTipoVinculo();
    bool LeVinculoDasEdicoes(TVinculoManual &v);
    void LimpaEdicoesVinculo();
    int IndiceVinculo(int linha) const;
    void QuantidadeEditada(int linha, int coluna);
    void chbxDevolucaoTotalClick(bool total);
    void chbxRetornoClick(bool retorno);

    platform::db::Connection &m_conexao;
    bool m_importacao;
    int m_idNFCompra = 0;
    std::vector<TLinhaDevolucao> m_linhas;
    std::vector<TCompraEncontrada> m_compras;
    std::vector<TVinculoManual> m_vinculos;
    bool m_preenchendo = false;
    QString m_filtro;
    bool m_modelo02 = false;
    bool m_devolucaoParcial = false;
    int m_vinculoAtual = -1; // the reference of the list shown in the edits
    bool m_carregandoVinculo = false, m_mostrandoVinculos = false;
    QFormLayout *m_formVinculo = nullptr;
};

} // namespace tavil::backoffice::sale_imports
