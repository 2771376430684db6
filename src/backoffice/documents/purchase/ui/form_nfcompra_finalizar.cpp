/*
 * Takes the purchase window from its last click to a saved document. ContextoGravacao gathers what
 * the sections, the header dataset and the parameters hold into one context; BitBtnImprimirClick
 * copies the window's state, adds the callbacks the save needs and hands everything to
 * FinalizaNFCompra. A good result closes the window, while a refused one keeps it open and leads
 * the user to the control at fault. ReajustaPrecosItensCompra hangs on the save as its
 * after-confirmation callback and builds its own context, so the sections must still be alive when
 * it runs.
 */
#include "backoffice/documents/purchase/ui/devolucao_venda_nfcompra.h"
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"

#include "backoffice/documents/purchase/returns/ui/form_pagamentos_nota_devolvida.h"

#include <memory>

#include <QApplication>
#include <QHash>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "backoffice/documents/payments/planos.h"
#include "backoffice/documents/purchase/model/bases_custo_nfcompra.h"
#include "backoffice/documents/purchase/rules/padroes_nfcompra.h"
#include "backoffice/documents/purchase/save/campos_nfcompra.h"
#include "backoffice/documents/purchase/ui/pickers_nfcompra.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/tax_code_rules.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::purchase_form {

namespace {

// The wait popup of the save: "Gravando item n de N" while the items are written.
class TAguardeGravacaoNFCompra : public purchase_save::IObservadorGravacaoNFCompra
{
public:
    // The label has dono as parent yet is a member of this object, which lives on the stack of the
    // save: it is destroyed first and takes itself off dono's children, so nothing is deleted
    // twice.
    explicit TAguardeGravacaoNFCompra(QWidget *dono) : m_rotulo(dono, Qt::Popup | Qt::FramelessWindowHint)
    {
        m_rotulo.setObjectName(QStringLiteral("lblAguardeGravacao"));
        m_rotulo.setFrameShape(QFrame::Box);
        m_rotulo.setAlignment(Qt::AlignCenter);
        m_rotulo.resize(260, 48);
        // A popup is placed in screen coordinates, hence mapToGlobal. In a window of 1000 x 700
        // the corner lands at (370, 326) inside it, which centres the 260 x 48 label.
        m_rotulo.move(dono->mapToGlobal(QPoint((dono->width() - 260) / 2, (dono->height() - 48) / 2)));
    }
    // The two counters are ignored because the text already comes composed. A stage without text
    // shows the plain "Gravando...".
    void Etapa(purchase_save::TEtapaGravacaoNFCompra etapa, int, int, const QString &texto) override
    {
        // The popup steps aside for the confirmation stage, so it does not stand over what is
        // asked there; a later stage brings it back through the isVisible test below.
        if (etapa == purchase_save::TEtapaGravacaoNFCompra::Confirmacao) {
            m_rotulo.hide();
            return;
        }
        m_rotulo.setText(texto.isEmpty() ? QStringLiteral("Gravando...") : texto);
        if (!m_rotulo.isVisible())
            m_rotulo.show();
        // The save runs in the same thread and does not return to the event loop between items, so
        // an ordinary update would stay queued; repaint draws the new text at once.
        m_rotulo.repaint();
    }

private:
    QLabel m_rotulo;
};

} // namespace

// Builds a fresh snapshot at each call and changes nothing in the window. The callbacks are not
// set here: BitBtnImprimirClick adds them to its own copy, and the price readjustment needs only
// the cost settings and the carrier.
purchase_save::TContextoGravacaoNFCompra TFormNFCompra::ContextoGravacao()
{
    purchase_save::TContextoGravacaoNFCompra c;
    // With no nature found the GFR goes out empty instead of being read from a dataset without a
    // row.
    c.gfrNatureza = natureza->cdsNat_Operacao.active() && !natureza->cdsNat_Operacao.isEmpty()
                        ? purchase_save::campos::texto(natureza->cdsNat_Operacao, "GFR").trimmed()
                        : QString();
    c.textoFormaPagamento = fatura->dblFormaPagamento->currentText();
    c.textoParcelamento = fatura->dblParcelamento->currentText();
    c.utilizacaoFormaPagamento = faturamento.UtilizacaoDaForma(faturamento.FormaAtual());
    c.idParcela = dados.CDSNFCOMPRA().fieldByName(QStringLiteral("ID_PARCELA")).asInteger();
    // Without a plan the number of instalments and the down-payment flag keep the defaults of the
    // context, and the plan table is not read.
    if (c.idParcela > 0) {
        const auto plano = payments::LePlano(m_conexao, c.idParcela);
        c.nParcelasPlano = plano.N_PARCELAS;
        c.planoComEntrada = plano.ENTRADA == QLatin1String("S");
    }
    // A combo without a current row gives an invalid QVariant, which toInt turns into 0, the same
    // id as "no carrier".
    c.idTransportadora = transporte->dblTransportadora->currentData().toInt();
    c.cnpjTransportadora = transporte->EditCNPJTransp->text();
    if (fornecedor->cdsFornecedor.active() && !fornecedor->cdsFornecedor.isEmpty()) {
        // A column that is absent from the supplier query and one that is null both come out as an
        // empty string, so the four reads below need no test of their own.
        const auto campoFornecedor = [this](const char *campo) {
            const auto *f = fornecedor->cdsFornecedor.findField(QString::fromLatin1(campo));
            return f && !f->isNull() ? f->asString() : QString();
        };
        c.ieFornecedor = campoFornecedor("INSC_ESTAD");
        c.cnpjFornecedor = campoFornecedor("CNPJ");
        c.nomeFornecedor = campoFornecedor("NOME");
        c.ufFornecedor = campoFornecedor("UF");
    }
    // With multiple payment forms the account comes from the billing section, otherwise from the
    // header. A header account below 1 falls back to the billing one: header 0 and billing 12 give
    // 12, header 7 stays 7.
    c.idPlanoContas = faturamento.FormaMultipla()
                          ? faturamento.dblPlanoContas
                          : dados.CDSNFCOMPRA().fieldByName(QStringLiteral("ID_CTAPLA_ORIGEM")).asInteger();
    if (c.idPlanoContas < 1)
        c.idPlanoContas = faturamento.dblPlanoContas;
    // The cost settings: a Simples Nacional store adds the rate difference of an interstate purchase
    // (over the internal rate, on the item or on the cost so far) and takes no ICMS off the cost.
    c.custo.bEmitenteSimples = shared::EmitenteSimplesNacional();
    platform::Currency aliquotaInterna;
    // Text that does not parse counts as a zero rate; the explicit reset keeps the result
    // independent of what a failed parse left in the variable.
    if (!platform::Currency::tryParse(
            shared::LeParametro(m_conexao, QStringLiteral("ALIQUOTA_INTERNA_CUSTO_ITEM")).trimmed(),
            &aliquotaInterna))
        aliquotaInterna = platform::Currency();
    c.custo.aliquotaInternaCusto = aliquotaInterna;
    const QString inclusaoDiferenca =
        shared::LeParametro(m_conexao, QStringLiteral("DIFERENCA_ALIQUOTA_CUSTO_ITEM")).trimmed();
    // Just the first character counts, so a value such as "1 - text" is taken as "1", and an empty
    // parameter as "0".
    c.custo.tipoInclusaoDifIcmsCusto =
        inclusaoDiferenca.isEmpty() ? QStringLiteral("0") : inclusaoDiferenca.left(1);
    // This switch and the next are on for exactly "S"; any other text leaves them off.
    c.custo.bSubtrai_ICMS_Custo =
        shared::LeParametro(m_conexao, QStringLiteral("SUBTRAI_ICMS_CUSTO")) == QLatin1String("S");
    c.custo.bDebitar_PisCofins_Custo =
        shared::LeParametro(m_conexao, QStringLiteral("DEBITAR_PISCOFINS_CUSTO")) == QLatin1String("S");
    c.idFuncionario = shared::CodigoFuncionarioLogado;
    // A customer's return: the consignment and the documents of origin typed by hand.
    devolucaoVenda->CompletaContexto(c);
    // A freight bill: the purchases marked in its origin search.
    if (const TFormNFCompra_Pesquisa_Origem *origem = PesquisaOrigem())
        for (const int id : origem->Marcadas())
            c.origensFrete.push_back(id);
    return c;
}

// Called from inside the save through aposConfirmacao. It changes no item itself: it collects the
// items with their costs and passes them to the readjustment form.
void TFormNFCompra::ReajustaPrecosItensCompra()
{
    // The parameter is tested first, so a store that does not use the readjustment is never asked
    // the question.
    if (shared::LeParametro(m_conexao, QStringLiteral("REAJUSTAR_PRECO_COMPRA")) != QLatin1String("S") ||
        shared::CaixaMensagem(QStringLiteral("Deseja reajustar o preço dos itens dessa nota?"), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // The readjustment opens on the purchase's items, in their order: each with the quantity bought and
    // the unit cost this purchase gives it.
    const auto contexto = ContextoGravacao();
    // These lines are matched to the item rows by position, not by id, so both must be in the same
    // order.
    const std::vector<purchase::TLinhaCompra> linhas = dados.LinhasCompra();
    QVariantList itensCompra;
    auto &itens = dados.cdsNFC_Item;
    int n = 0;
    // The counter advances on skipped rows too, because continue still runs the loop's increment.
    // If the second of three rows is skipped, the third still reads linhas[2].
    for (itens.first(); !itens.eof(); itens.next(), ++n) {
        const auto campo = [&itens](const char *nome) -> platform::dataset::Field & {
            return itens.fieldByName(nome);
        };
        const int id = campo("ID_IDENTIFICADOR").asInteger();
        const QString situacao = campo("STATUSGRAVACAO").asString().trimmed().toUpper();
        // Left out are rows without an identifier, rows whose status starts with D in either case,
        // and rows past the end of the computed lines, which would index outside the vector.
        if (id < 1 || situacao.startsWith(QLatin1Char('D')) || n >= int(linhas.size()))
            continue;
        // The cost is optional; an item for which none results goes into the list with a cost of
        // zero rather than being dropped.
        const std::optional<platform::Currency> custo = purchase::CustoUnitarioItem(
            linhas[size_t(n)], contexto.custo, dados.estado.ComboBoxFrete, contexto.cnpjTransportadora);
        itensCompra << QVariantMap{
            {QStringLiteral("ID_IDENTIFICADOR"), id},
            {QStringLiteral("ID_ESTOQUE"), campo("ID_ESTOQUE").asInteger()},
            {QStringLiteral("DESCRICAO"), campo("DESCRICAO").asString()},
            {QStringLiteral("UNI_MEDIDA"), campo("UNI_MEDIDA").asString()},
            {QStringLiteral("QTD_ITEM"), QVariant::fromValue(campo("QTD_ITEM").asCurrency())},
            {QStringLiteral("PRC_CUSTO"), QVariant::fromValue(custo.value_or(platform::Currency()))}};
    }
    // The loop leaves the cursor past the last row, so it is put back on the first; the row that
    // was current before is not restored.
    itens.first();
    // The form is created by its registered name, and the unique_ptr deletes it on return even
    // though it has this window as parent.
    std::unique_ptr<QWidget> form(shared::CriaFormulario(QStringLiteral("TFormEstoque_Reajuste"), this));
    if (!form)
        return;
    // Since the concrete type is not known here, the input travels as dynamic properties. They
    // must be set before the dialog is run, under the names the form reads.
    form->setProperty("bMensagem", false);
    form->setProperty("itensCompra", itensCompra);
    form->setProperty("filtrosRelatorio", filtrosBrowse);
    if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
        executaDialogo(*dialogo);
}

// Runs in three steps: state and context are filled, the save is run under a wait popup, and the
// result decides between closing and pointing at a control. The state's Tag is 2 once this window
// has saved, 1 for an existing purchase and 0 for a new one.
void TFormNFCompra::BitBtnImprimirClick()
{
    // What the window shows goes into the state the checks read.
    dados.estado.Tag = m_gravada ? 2 : (Tag != 0 ? 1 : 0);
    dados.estado.EditCFOP = natureza->EditCFOP->text();
    // The readjustment also computes its unit costs with this freight text, so it must be current
    // before the save starts.
    dados.estado.ComboBoxFrete = transporte->ComboBoxFrete->currentText();
    dados.estado.dblTransportadora = transporte->dblTransportadora->currentText();
    dados.estado.bNotaFiscal = bNotaFiscal;
    dados.estado.bconfirmou_emitir_nfvenda = bconfirmou_emitir_nfvenda;
    auto contexto = ContextoGravacao();
    // The header is read when the save calls this, not at the click, so changes made by earlier
    // steps count. ID_NFCOMPRA tells the check which purchase is asking.
    contexto.verificaDuplicada = [this] {
        const auto &cab = dados.CDSNFCOMPRA();
        return duplicidade.VerificaNFDuplicada(
            m_conexao, dados.CampoCabecalho("NF_NUMERO"), dados.CampoCabecalho("NF_SERIE"),
            dados.CampoCabecalho("NF_MODELO"), dados.CampoCabecalho("ID_FORNEC"),
            cab.fieldByName(QStringLiteral("ID_NFCOMPRA")).asString());
    };
    contexto.aposConfirmacao = [this] { ReajustaPrecosItensCompra(); };
    // The answer is the dialog's TipoConfirmacao, whichever way it was closed; the result of
    // running it is not looked at.
    contexto.apresentaPagamentosDevolucao = [this](const purchase_save::TPedidoPagamentosDevolucao &pedido) {
        purchase_returns::TfPagamentosNotaDevolvida d(m_conexao, pedido, this);
        executaDialogo(d);
        return d.TipoConfirmacao;
    };
    // The save may open dialogs with their own event loop, so the button is disabled to keep a
    // second click from starting another save within this one.
    BitBtnImprimir->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    purchase_save::TResultadoConferenciaNFCompra r;
    {
        // The block ends the popup's life before the cursor is restored and the window closes or
        // moves the focus; r is declared outside to outlive it.
        TAguardeGravacaoNFCompra aguarde(this);
        r = purchase_save::FinalizaNFCompra(dados, m_conexao, contexto, &aguarde);
    }
    QApplication::restoreOverrideCursor();
    BitBtnImprimir->setEnabled(true);
    if (r.ok) {
        // The next new purchase proposes this one's volume kind and brand.
        auto &padroes = PadroesNFCompra();
        // These defaults are shared and outlive the window. An empty field is stored as well, and
        // then PreparaNovaNota proposes nothing.
        padroes.especie = dados.CampoCabecalho("ESPECIE");
        padroes.marca = dados.CampoCabecalho("MARCA");
        // A return of a sale: its nature is proposed for the next one.
        if (bDevolucaoVenda) {
            // PreparaNovaNota reads this parameter back when the next return of a sale is opened.
            shared::GravaParametro(m_conexao, QStringLiteral("NAT_OPERACAO_DEV_VENDA"),
                                   natureza->EditNatOperacao->text(),
                                   QStringLiteral("Natureza de operação para devolução de venda - Entrada"));
            bDevolucaoVenda = false;
        }
        m_gravada = true;
        // A new purchase closes with OK, an altered one with Cancel (its caller keeps the row it had).
        const bool alteracao = Tag != 0;
        // Cleared after alteracao has taken its value; with Tag at 0 FormActivate returns at once
        // if the window is activated while closing.
        Tag = 0;
        if (alteracao)
            reject();
        else
            accept();
        return;
    }
    // The checks name the controls by their role; some have other names in this window.
    static const QHash<QString, QString> kNomes = {
        {QStringLiteral("KvDBEditNF_NUMERO"), QStringLiteral("C4DBEditNF_NUMERO")},
        {QStringLiteral("KvDBEditNF_SERIE"), QStringLiteral("DBEditNF_SERIE")},
        {QStringLiteral("KvDBEditNF_MODELO"), QStringLiteral("C4DBEditNF_MODELO")},
        {QStringLiteral("KvDBEditDtEmissao"), QStringLiteral("DBEditDT_EMISSAO")},
        {QStringLiteral("KvDBEditDtEntrada"), QStringLiteral("DBEditDT_ENTRADA")},
        {QStringLiteral("DBGridItens"), QStringLiteral("DBGridListaProdutos")},
        {QStringLiteral("dblFormaPagtoSis"), QStringLiteral("dblFormaPagamento")},
        {QStringLiteral("dbedtPR_NF_SERIE"), QStringLiteral("DBEditPR_NF_SERIE")},
        {QStringLiteral("dbedtPR_NF_MODELO"), QStringLiteral("DBEditPR_NF_MODELO")},
        {QStringLiteral("KvDBEditNFEChave"), QStringLiteral("C4DBEditNFE_ORIGEM")}};
    // The instalments that did not add up to the total are generated again from the plan.
    if (r.refazParcelas) {
        // The plan's change handler rebuilds the instalments first; the section is refreshed
        // afterwards to show the new ones.
        faturamento.dblParcelamentoChange();
        fatura->Atualiza();
    }
    // A return without its origin document opens the return search.
    if (r.controle == QLatin1String("btnDevolucao")) {
        // The method ends here even when the button is disabled, so this case moves no focus.
        if (itens->btnDevolucao->isEnabled())
            itens->btnDevolucao->click();
        return;
    }
    // A name missing from the table stands for itself. The empty test matters because findChild
    // with a null name matches any widget and would focus an arbitrary one.
    if (!r.controle.isEmpty())
        if (auto *w = findChild<QWidget *>(kNomes.value(r.controle, r.controle)); w && w->isEnabled()) {
            // The section is entered before the focus is set; a control outside the sections is
            // simply focused.
            if (auto *secao = SecaoDe(w))
                EntraNaSecao(secao, w);
            w->setFocus();
        }
}

} // namespace tavil::backoffice::purchase_form
