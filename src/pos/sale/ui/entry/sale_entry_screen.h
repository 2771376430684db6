#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDialog>
#include <QMap>
#include <QVariant>

#include "pos/sale/closing/sequence/sale_closing_sequence.h"
#include "pos/sale/entry/item_entry.h"
#include "pos/sale/entry/nfce_5949.h"
#include "pos/sale/ui/closing/sale_closing_opening.h"
#include "pos/sale/ui/entry/sale_opening_checks.h"

namespace tavil::shared {
class TDM;
}

// The sale screen's ringing up: F2 opens a sale (the refusals of a closed or to-be-closed register, the
// bleed limit, a register that is not open), Enter on the command line registers or cancels an item, and
// the grid shows the sale's lines with the line delegate, growing upwards to its upper limit and then
// scrolling. The open sale itself is the widget-free TVendaPdv.
namespace tavil::pos {

struct TAcoesImportacaoDav;
struct TGanchosCfe;
struct TGanchosPrincipal;
struct TOpcoesImportacaoDav;
class TFormPrincipal;
class TDelegateLinhaCupom;
class TGradeProdutosTela;
class TNFCe;

class TRegistroVendaTela
{
public:
    explicit TRegistroVendaTela(shared::TDM &dm);
    ~TRegistroVendaTela();

    // Fills the screen's F2 and Enter hooks (before the screen is created).
    void Instala(TGanchosPrincipal &ganchos);
    // The screen the hooks act on (once created); the grid takes the line delegate.
    void Liga(TFormPrincipal &tela);

    void AbreCupom();
    void TentaRegistrarItem();
    // F4: the sale's last item cancelled as "-n" typed on the command line (nothing without items; refused
    // while an imported document may not be changed).
    void CancelaUltimoItem();
    // F8: the discount or surcharge of the next item; F9: its unit value.
    void DescontoAcrescimo();
    void ValorUnitario();
    // F1: the shortcut list (one window, kept while the screen lives).
    void Atalhos();
    // F3: the closing hub over the open sale (its confirm step is the closing sequence's hook).
    void FinalizaVenda(bool rapido);
    // The same closing straight after a restaurant import: no customer is asked (the station's message goes
    // into the sale), promotions and wholesale prices always apply, nothing is given up after the hub.
    void FinalizaVendaImportacao();
    // Insert's "Pedido Orçamento": the order window over the open sale's orders; the chosen orders come
    // into the open sale, or into a sale opened for them.
    void ImportaPedidos();
    // The NFC-e of Decree 56670/22 (Rio Grande do Sul only): a sale with one item per receipt, at its
    // value, on the instalment-payment product (chosen in the product grid when several exist), closed as
    // F3 does. Items that do not all come in cancel the sale.
    void GeraNFCe5949(const QList<TNFCe_Decreto56670_22> &recibos);
    // True, after its message, while that NFC-e is being issued or the open sale's items form one.
    bool GerandoNFCe_CFOP5949();
    // Alt+P: the manual price table of the sale, chosen in the price-table window; true when chosen.
    bool EscolheTabelaPrecoManual();
    // The footer's price-table caption and the open sale's table.
    void AtualizaRotuloTabelaPreco();
    // An imported document's price table (0: none) taken as the sale's manual table.
    void DefineTabelaPrecoDocumento(int idTabela);
    // Back to no table (the screen's free state): the window goes.
    void LimpaTabelasPreco();
    // The customer asked when the sale opens (NFCE_CLIENTE_ABERTURA_CUPOM "S"), through `clienteAbertura`;
    // the customer's price table follows when customer tables are on.
    void SolicitaClienteAbertura();
    // The customer dialog before the sale ("Informe o cliente para a venda"): the chosen customer's row
    // (ID_CLIENTE, ID_TAB_PRECO, ID_TAB_PRECO_TIPO_CLI, ...), empty when cancelled (default: the closing's
    // customer dialog in its before-the-sale mode).
    std::function<QMap<QString, QVariant>()> clienteAbertura;
    // The "Cliente" icon: the customer dialog over the open sale; refused with a warning while imported
    // documents may not be changed and the sale holds one.
    void ClienteVenda();
    class TFTabelaPrecos *tabelaPrecos() const { return m_tabelaPrecos.get(); }
    class TEdicaoQuantidade *edicaoQuantidade() const { return m_quantidade; }
    int FID_Tab_Preco_Manual = 0, FID_Tab_Preco_Cliente = 0;
    // The issued-sales window's "Alterar": a sale opened on recorded sale `idNFVenda` (its header keeps the
    // id, freight, insurance and expenses given) and the recorded sale brought into it (AbreCupomNFVenda);
    // a failure gives the sale up (nothing was written: the recorded sale stays as it was).
    void ReabreVenda(int idNFVenda, platform::Currency frete, platform::Currency seguro,
                     platform::Currency despesas);
    // The reopened sale's price table (0: none) chosen again, named in the footer and on the header.
    void TabelaPrecoReaberta(int idTabela);
    // Its "TavilService": the service-order window; "KIT": the kit window and the number of kits.
    void ImportaOrdensServico();
    void ImportaKit();
    // Its "Pré-Venda": the customer-account window; the chosen pre-sale into the open sale or one opened.
    void ImportaPreVendas();
    // Its "Ótica" (optical stores): the prescription window; a short lens undoes the import.
    void ImportaReceitas();
    // With table control: the restaurant window (false without it); after an import the sale goes on to
    // its closing.
    bool ImportaRestaurante();
    std::function<void()> finalizaVendaImportacao = [this] { FinalizaVendaImportacao(); };
    fechamento::TGanchosFechamento ganchosFechamento;
    // The hub's confirm (ganchosFechamento.confirma unless a caller sets another): the closing sequence
    // over the open sale with this station's register, employee and identity, the NFC-e sent or the CF-e
    // issued, the drawer, and the screen's sale closed once recorded (or discarded on a failure).
    void ConfirmaFechamento(fechamento::TFormFechamentoPagamento &hub);
    // Told each step of the confirmation's run (empty: nobody).
    fechamento::IObservadorFechamento *observadorFechamento = nullptr;
    // The card terminals and the TEF set by a caller (not owned); empty: the station's (the chooser, the POS
    // form and Zoop; the TEF window).
    fechamento::ITerminaisCartao *terminaisCartao = nullptr;
    fechamento::ITefCartoes *tefCartoes = nullptr;
    // The issue of the sale's document set by a caller; empty: the station's (the NFC-e at the authority, or
    // the CF-e on the station's device or through the server that shares one).
    std::shared_ptr<IEmissorDocumentoVenda> emissor;
    // Called on every NFC-e object the confirm makes, before it is used (the program leaves it empty).
    std::function<void(TNFCe &)> configuraNFCe;
    // The clock of the closing set by a caller: the pause between two polls of the change-to-wallet charge
    // and the pre-sales' closing time (empty: the local clock and a pause that keeps the screen painting).
    std::shared_ptr<fechamento::IRelogioFechamento> relogioFechamento;
    // The wallet service was already told about this station (kept from one wallet order to the next).
    bool shipayEnviado = false;
    class TfmAtalhos *atalhos() const { return m_atalhos; }
    TGradeProdutosTela *gradeProdutos() const { return m_grade; }

    // The fiscal checks' readers (defaults: the certificate, the date and the SAT server).
    TVerificacoesAbertura verificacoesAbertura;
    // Shows a dialog modally (default: exec(); tests answer for it).
    std::function<int(QDialog &)> executaModal = [](QDialog &d) { return d.exec(); };

    TVendaPdv *venda() const { return m_venda.get(); }
    TEntradaItem *entrada() const { return m_entrada.get(); }

private:
    void atualizaTela();
    void finalizaVenda(bool rapido, bool importacao);
    // The open sale holds an imported order, service order, pre-sale or prescription; with
    // NFCE_BLOQUEAR_ALTER_IMPORTACAO its items, discounts and customer stay as they came.
    bool alteracaoBloqueada() const;
    // The grid grown to show its first `linhas` rows (one step per new row), the last one current.
    void rolaCupom(int linhas);
    // `marcados`: the orders were marked in multiple selection (their observation only into a sale opened for
    // them).
    void importaPedidos(const QList<int> &ids, bool importaObservacao, bool validaVendedor, bool marcados);
    // Each document into the open sale, or into a sale opened for it; `importa` false gives up only a
    // sale it opened and stops.
    void importaDocumentos(const QList<int> &ids, const std::function<bool(int id, bool abriu)> &importa);
    TAcoesImportacaoDav acoesImportacao();
    TOpcoesImportacaoDav opcoesImportacao();
    bool servicosImportados(); // NFCE_CONSIDERA_SERVICO_DAV "S"
    // The instalment-payment product the look-up found, chosen in the grid when there are several.
    std::optional<TProdutoVenda> escolheProdutoNFCe5949();

    shared::TDM &m_dm;
    TFormPrincipal *m_tela = nullptr;
    std::unique_ptr<TPesquisaProdutoPdv> m_pesquisa;
    std::unique_ptr<TVendaPdv> m_venda;
    std::unique_ptr<TEntradaItem> m_entrada;
    TDelegateLinhaCupom *m_delegate = nullptr;
    int m_idVendedor = 0;
    // How the receipt reaches the customer, as chosen with the "Cliente" icon (a new sale starts empty).
    fechamento::TDadosEnvio m_envioCliente;
    class TfmAtalhos *m_atalhos = nullptr;
    TGradeProdutosTela *m_grade = nullptr; // owned by the screen
    std::unique_ptr<class TFTabelaPrecos> m_tabelaPrecos;
    class TEdicaoQuantidade *m_quantidade = nullptr; // owned by the screen
    void saiQuantidade(platform::Currency quantidade);
};

// Ringing up on the program's sale screen: the hooks of ExecutaTavilCfe fill F2 and Enter.
void InstalaRegistroVenda(TGanchosCfe &ganchos);

} // namespace tavil::pos
