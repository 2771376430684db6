#pragma once

#include <QDialog>

#include <functional>
#include <vector>

#include "backoffice/documents/purchase/returns/consignado_devolucao.h"
#include "backoffice/documents/purchase/returns/pesquisa_devolucao_venda.h"
#include "backoffice/documents/purchase/returns/vinculos_manuais_compra.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace tavil::backoffice::purchase_returns {

class TPainelVinculosManuaisCompra;

// "Pesquisa do documento fiscal de origem da venda": the sale's fiscal coupon or invoice found by its
// number, its items with the quantities sold, returned before and to return now (the only column typed), the
// whole return, "Zerar todos" and the item filter; a consigned NFC-e's goods read with the bar-code reader
// ("Lançar itens a devolver"). OK keeps the picker open while a quantity is refused. The tab "Documentos
// sem vínculo" keeps the documents of origin typed by hand.
class TFormNFCompra_Pesquisa_Devolucao : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNFCompra_Pesquisa_Devolucao(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // The return of a remittance ("Retorno"): the remittance's items less what was sold out of it.
    void DefineNFRetorno(bool retorno);
    bool NFRetorno() const { return m_retorno; }
    // An automatic partial return of a known sale: its invoice number searched at once and, when only that
    // invoice is found, chosen with every quantity to return at 0 and the whole return left unchecked.
    void DefineDevolucaoParcial(int idNFVenda);

    // After OK: the document chosen, its items with the quantities to return (QTD_DISPONIVEL) and the kind of
    // origin ("C" coupon, "V" sale invoice).
    const TDocumentoVenda *Documento() const;
    const std::vector<TItemDevolucao> &Itens() const { return m_itens; }
    QString ctipo_origem;
    // The serials returned (memSeriaisDev): chosen with "Seriais", or all sold ones of a serial item returned
    // whole without a choice.
    using TSerialEscolhido = TSerialDevolvido;
    const std::vector<TSerialEscolhido> &SeriaisDevolvidos() const { return m_seriais; }
    // The serial dialog and the bar-code reader shown modally (default exec()).
    std::function<int(QDialog &)> executaDialogo;

    // A consigned NFC-e: its consignment, whether the whole consignment is re-instaled ("Reparcelar") and
    // the goods the customer keeps (after OK).
    const TConsignadoVenda &Consignado() const { return m_consignado; }
    bool Reparcelar() const;
    // The supervisor's or manager's password a consignment's return needs when CONSIGNADO-SENHA_DEVOLUCAO is
    // "S" (default: the login form in supervisor mode); true when given.
    std::function<bool()> senhaSupervisor;
    const std::vector<TItemNovoPedido> &ItensNovoPedido() const { return m_novoPedido; }

    // The documents of origin typed by hand (tab "Documentos sem vínculo").
    void DefineVinculosManuais(std::vector<TVinculoManualCompra> vinculos);
    const std::vector<TVinculoManualCompra> &VinculosManuais() const;
    // Whether OK closed the picker on "Documentos sem vínculo".
    bool SemVinculo() const { return m_semVinculo; }

    void PesquisaDocumentoOrigem();
    void btnSelecionarClick();
    void btnZerarTodosClick();
    void SpeedButtonProcuraClick();
    void btnGravarClick();
    // "Seriais" on the current serial item (invoices, the whole return unticked): the ticked serials go back
    // and the item's quantity becomes their count.
    void btnSeriaisClick();
    // "Lançar itens a devolver" (consignments): the quantities read become the quantities to return.
    void btnLeitorDevolverClick();
    void btnSemVinculoOKClick();

    QTabWidget *PageControl;
    TPainelVinculosManuaisCompra *painelSemVinculo;
    QLabel *lblConsignado;
    QCheckBox *chbxReparcelar;
    QPushButton *btnLeitorDevolver;
    QRadioButton *rbCupom, *rbNota;
    QLineEdit *maskPesquisa;
    QTableWidget *DBGridOrigem;
    QPushButton *btnSelecionar;
    QLabel *lblItens;
    QTableWidget *grdItens;
    QCheckBox *chbxDevolucaoTotal;
    QPushButton *btnZerarTodos, *btnSeriais;
    QLineEdit *MaskEditPesquisaItens;
    QPushButton *SpeedButtonProcura;
    QPushButton *btngravar, *btnCancelar;

protected:
    void reject() override;

private:
    void MostraDocumentos();
    void MostraItens();
    void QuantidadeEditada(int linha, int coluna);
    void chbxDevolucaoTotalClick(bool total);
    void LimpaListas();
    void AjustaBotaoSeriais();
    // Enter in the items: the next item's quantity to return, after the last one OK.
    void ProximoItem();
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    int itemAtual() const;
    std::vector<int> seriaisDoItem(const TItemDevolucao &i) const;

    platform::db::Connection &m_conexao;
    bool m_retorno = false;
    bool m_devolucaoParcial = false; // the automatic partial return of a known sale
    bool m_enterNaEdicao = false;    // the quantity being typed was closed by Enter
    std::vector<TDocumentoVenda> m_documentos;
    int m_escolhido = -1;
    std::vector<TItemDevolucao> m_itens;
    std::vector<int> m_visiveis;
    bool m_preenchendo = false;
    std::vector<TSerialEscolhido> m_seriais;
    TConsignadoVenda m_consignado;
    std::vector<TItemNovoPedido> m_novoPedido;
    bool m_semVinculo = false;
};

} // namespace tavil::backoffice::purchase_returns
