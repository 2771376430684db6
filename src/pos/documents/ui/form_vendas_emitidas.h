#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/provider.h"
#include "pos/contingency/funcoes_nfce.h"
#include "pos/sale_data/consulta_vendas_emitidas.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::ui {
class DBGrid;
class TImageButton;
} // namespace tavil::platform::ui

namespace tavil::pos {

class TNFCe;
struct TLinhaDocumento;
struct TContextoAcoes;
struct TDocumentoReenvio;
struct TAberturaVenda;

// What the window takes from the sale screen and the station.
struct TOpcoesVendasEmitidas
{
    QString uf;                          // the emitter's state (TEmitente::UF)
    QString tipoCFe;                     // the station's document type (TIPOCFE): "NFCE" or "SAT"
    bool usarTabelaPrecoManual = false;  // bUsarTab_Preco_Manual of the sale screen
    bool usarTabelaPrecoCliente = false; // bUsarTab_Preco_Cliente
    int caixa = 1;                       // the sale screen's register (iCaixa): the SAT object's and the actions'
    // Runs a dialog modally (default exec()); tests script the filter dialog through it.
    std::function<int(QDialog &)> executaModal;
    // The NFC-e object of the document actions (default: one on the window's connection); tests point it
    // at the tax-authority stand-in.
    std::function<std::unique_ptr<TNFCe>()> criaNFCe;
    // The sale screen's opening of a sale in reopening mode ("Alterar ... não transmitid..."); without it the
    // item stays disabled.
    std::function<void(const TAberturaVenda &)> abreVenda;
    // The CF-e's cancellation and voiding (default: the station's SAT device or the SAT-sharing server).
    std::function<bool(int idNFVenda)> cancelaCFe;
    std::function<void(int idNFVenda)> inutilizaCFe;
    // The sale screen's production of a short composed product, when the station produces compositions
    // automatically (empty: none); the stock check of a send asks it.
    TProduzComposicao produzComposicao;
};

// "Relação de Cupons Fiscais Eletrônicos": the NFC-e and CF-e SAT the till issued, with their status
// colours, payment and item tabs, sorting by title, the HTML export and the filters of "Exibir", "Tipo de
// Documento" and the filter dialog. The window also works without being shown (the contingency timer and
// the settings create it, filter it and free it). Sending one document or all pending ones, the two status
// queries and the voiding work (form_vendas_emitidas_acoes.cpp), and so do the receipt's reprint, preview,
// PDF, e-mail, WhatsApp link, messenger, archive resend and the XML copy (form_vendas_emitidas_impressao.cpp); the other
// document actions have their buttons and items disabled with the hint "Ainda não disponível nesta versão".
class TFormVendasEmitidas : public QDialog
{
public:
    TFormVendasEmitidas(platform::db::Connection &conexao, TOpcoesVendasEmitidas opcoes,
                        QWidget *parent = nullptr);
    ~TFormVendasEmitidas() override;

    // --- state (the filter state lives as long as the window)
    TFiltroVendasEmitidas Filtro;
    QString sAmbiente;
    bool utilizaMessenger = false;

    // --- handlers
    void ImageButtonAtualizaClick();
    void ImageButtonFiltrarClick();
    void mnuFiltroDiaClick(QAction *item);
    void mnuFiltroTipoTodosClick(QAction *item);
    void Detalhes1Click();
    void ExportarparaHTML1Click();
    void popOpcoesPopup();
    void dbgNFCeTitleClick(int coluna);
    // The consumer's receipt of the current row (form_vendas_emitidas_impressao.cpp).
    void ImageButtonImprimirClick();
    void VisualizarNFCe1Click();
    void ExportarparaPDF1Click();
    void ImageButtonEmailClick();
    void EnviarlinkpeloWhatsApp1Click();
    void EnviarXMLporWhatsApp1Click();
    // The current document's XML again to the document archive.
    void ReenviarparaoNotelio1Click();
    // "Copiar XMLs" (TfrmCopiaXml) with the station's model, then the list refreshed.
    void ImageButtonCopiarClick();
    // The guard of the document actions: true (after the message) for a copy never processed.
    bool VerificaClonadaNaoProcessada();

    // --- the current row
    platform::dataset::ClientDataSet &Lista() { return qryNFCe; }
    QString CampoAtual(const QString &campo) const;
    // The current row's sale key (0 on an empty list).
    int VendaAtual() const;

    // The document actions (form_vendas_emitidas_acoes.cpp): "Enviar", "Status da NFC-e", "Status do
    // WebService"; each works on the row current when it starts and refreshes the list.
    void ImageButtonEnviarClick();
    void ImageButtonStatusNfeClick();
    void ImageButtonStatusClick();
    void ConsultarDigest1Click();
    // "Inutilizar" of an NFC-e row: the supervisor's authorisation for code 2, then the voiding dialog
    // with the row's number and series.
    void ImageButtoninutilizarClick();
    // "Enviar todas pendentes" (`bPendente`) / "Enviar todas em contingência": every document of the current
    // list through the progress window "Aguarde", then the numbers an automatic contingency queued voided.
    // The contingency timer and the settings call it on a window they filtered and do not show.
    void EnviaNotasContingencia(bool bPendente);
    // The documents issued in contingency sent once it ended (the sale screen when the automatic contingency
    // ends, the settings' contingency page): a window made for it, unshown, on its contingency filter.
    static void EnviaPendentesDeContingencia(platform::db::Connection &conexao, const TOpcoesVendasEmitidas &opcoes,
                                             QWidget *parent);
    // Installs the send of the settings' contingency page: EnviaPendentesDeContingencia with the emitter's
    // state, the station's document type and the page's register.
    static void InstalaEnvioContingenciaDasConfiguracoes();
    // "Clonar NFCe"/"Clonar SAT" of the current row, "Clonar todas ... Pendentes" of the list's pending rows
    // of the current row's model; the list is read again after a clone.
    void mnuClonarClick();
    // "Cancelar NFC-e": a never-processed row is refused, then the supervisor's authorisation for code 2 and
    // the cancellation dialog for the current row (a CF-e's cancellation is not in this version).
    void ImageButtonCancelaClick();
    // "Alterar NFCe não transmitida": the checks and the undoing, then the sale screen opens the sale and
    // the window closes.
    void mnuAlterarClick();
    void mnuClonarTodosPendentesClick();
    // "Imprimir Comprovante Troca" of the current row (form_vendas_emitidas_troca.cpp): the voucher reprinted
    // through the installed reprint, with the row's items; the items read again when marks were written.
    void mnuImprimirComprovanteTroca1Click();
    // The documents of the current list as the resend takes them, in list order.
    std::vector<TDocumentoReenvio> DocumentosDaLista();
    // The current row as the actions read it.
    TLinhaDocumento LinhaAtual() const;

    // Detail queries run since creation (the tabs' reads).
    int ConsultasDetalhe() const { return m_consultasDetalhe; }

    // Controls by their names.
    platform::ui::DBGrid *dbgNFCe = nullptr;
    platform::ui::DBGrid *dbgDetalhes = nullptr;
    platform::ui::DBGrid *dbgItens = nullptr;
    QTabWidget *pcDetalhes = nullptr;
    QWidget *tsFormaPagto = nullptr, *tsItens = nullptr;
    QMenu *popOpcoes = nullptr;
    QAction *mnuEnviar = nullptr, *mnuEnviarPendentes = nullptr, *mnuEnviarContingencia = nullptr,
            *mnuCancelar = nullptr, *mnuInutilizar = nullptr, *mnuConsultar = nullptr,
            *mnuVisualizar = nullptr, *mnuImprimir = nullptr, *mnuExportarPDF = nullptr,
            *mnuEnviarEmail = nullptr, *mnuEnviarLinkWhatsApp = nullptr,
            *mnuImprimirComprovanteTroca1 = nullptr, *mnuEnviarXMLWhatsApp = nullptr, *mnuAlterar = nullptr,
            *mnuExibir = nullptr, *mnuFiltroTipo = nullptr, *mnuFiltroTipoTodos = nullptr,
            *mnuFiltroTipoNfce = nullptr, *mnuFiltroTipoSat = nullptr, *mnuFiltroDiaePendentes = nullptr,
            *mnuFiltroDia = nullptr, *mnuFiltroPendentes = nullptr, *mnuFiltroAutorizados = nullptr,
            *mnuFiltroCancelados = nullptr, *mnuFiltroInutilizados = nullptr,
            *mnuFiltroContingencia = nullptr, *Detalhes1 = nullptr, *ExportarparaHTML1 = nullptr,
            *ReenviarparaoNotelio1 = nullptr, *mnuClonar = nullptr, *mnuClonarTodosPendentes = nullptr,
            *mnuConsultarDigest = nullptr;
    QList<platform::ui::TImageButton *> Botoes;
    platform::ui::TImageButton *Botao(const QString &nome) const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void FormCreate();
    void ligaAcoesEnvio();
    void FormShow();
    void montaBotoes(QWidget *painel);
    void montaMenu();
    void montaGrades();
    QAction *itemNaoDisponivel(QMenu *menu, const QString &texto);
    void AplicaFiltroMenu(QAction *item);
    void AtualizaDetalhes();
    void CarregaItens();
    void FormataCamposItens();
    void aplicaOrdem();
    void ligaAcoesRecibo();
    void ImprimeDocumento(bool bShow, bool bPDF);
    // The receipt of sale `venda` (model `modelo`) on the station's printer, shown or as PDF; a refusal is
    // said.
    // `ofereceVisualizador`: a print with no printer at the station offers the viewer instead.
    void ImprimeVenda(int venda, const QString &modelo, bool bShow, bool bPDF,
                      bool ofereceVisualizador = false);
    int executa(QDialog &dialogo);
    // The day's stock registers before a send or a clone, for an emitter in Santa Catarina.
    void ligaPrimeiroDocumentoDoDia(TContextoAcoes &ctx) const;
    void ligaComprovanteTroca();

    platform::db::Connection &m_conexao;
    TOpcoesVendasEmitidas m_opcoes;
    platform::dataset::Provider m_dspNFCe, m_dspFormasPagto, m_dspItens;
    platform::dataset::ClientDataSet qryNFCe, qryFormasPagto, qryItens;
    platform::dataset::DataSource m_dsNFCe, m_dsFormasPagto, m_dsItens;
    QLabel *imgCanto = nullptr;
    QWidget *pnlTopo = nullptr;
    QList<QAction *> m_filtrosMenu;
    int colunaMarcada = -1; // the grid column of the user's sort; -1: the default order
    bool m_ordemDescendente = false;
    bool m_mostrado = false;
    int m_consultasDetalhe = 0;
};

// The reprint of a sale's exchange voucher from the list: the sale, its status and issue date, its items
// (ID_IDENTIFICADOR, PRODUTO, IMP_COMP_TROCA, NUM_ITEM) loaded on demand and the window's modal run;
// answers whether item marks were written. Installed by the program (the closing's voucher dialog);
// without it "Imprimir Comprovante Troca" stays disabled.
struct TReimpressaoTroca
{
    int idNFVenda = 0;
    QString status;
    QDate emissao;
    std::function<platform::dataset::ClientDataSet &()> itens;
    std::function<int(QDialog &)> executaModal;
    QWidget *dono = nullptr;
};
using TReimprimeComprovanteTroca = std::function<bool(const TReimpressaoTroca &)>;
void InstalaReimpressaoComprovanteTroca(TReimprimeComprovanteTroca reimprime);

// The window while it is open (the dialogs of this subsystem read its row and state through it).
extern TFormVendasEmitidas *FormVendasEmitidas;

} // namespace tavil::pos
