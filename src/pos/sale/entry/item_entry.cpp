/*
 * Takes what was typed or scanned in the command field and carries it through to a line of the
 * sale. TentaRegistrarItem interprets the command, cancels an item or finds the product, and
 * settles its price; then it either calls KvDBQuantidadeExit at once or returns PedeQuantidade so
 * that the quantity can be asked first. KvDBQuantidadeExit fixes the final quantity, serials and
 * lots and adds the item. The steps share state through members such as produto, comando,
 * quantidadeEdit and rVendaPorValor, so their order matters. Devices and dialogs are reached
 * through the sale's optional actions.
 */
#include "pos/sale/entry/item_entry.h"

#include <QDate>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "pos/sale/entry/command_parser.h"
#include "pos/sale/entry/sale_item_checks.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/taxes/scale_fit.h"

namespace tavil::pos {

namespace db = platform::db;
using platform::RoundingMode;

namespace {

void Aviso(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Warning);
}

} // namespace

bool TEntradaItem::pesquisa(const QString &texto)
{
    const bool achou =
        MontaPesquisaProduto(m_pesquisa, QStringLiteral("EditComando"), tipoPesquisa, texto).has_value();
    // When nothing was found, value(0) gives a default product, so the previous item's product
    // does not linger.
    produto = m_pesquisa.produtos.value(0);
    return achou;
}

// Checks the text against the product's unit and whether it may be sold in fractions. A non-blank
// comando is searched first, which replaces produto; with a blank one the current produto is
// checked.
bool TEntradaItem::ValidaQuantidadeDigitada(const QString &textoQuantidade)
{
    if (!comando.trimmed().isEmpty())
        pesquisa(comando.trimmed());
    const int id = produto.idIdentificador;
    const TDetalheProduto d = id > 0 ? LeDetalheProduto(m_venda.conexao(), id) : TDetalheProduto();
    // The pos:: prefix is required, since the member of the same name hides the free function.
    const QString erro = pos::ValidaQuantidadeDigitada(textoQuantidade, d.vendaFracionada, produto.unidade);
    if (erro.isEmpty())
        return true;
    shared::MostraMensagem(erro, platform::MessageKind::Information);
    return false;
}

bool TEntradaItem::ValidaQuantidadeDigitada(Currency quantidade)
{
    return ValidaQuantidadeDigitada(platform::CurrToStr(quantidade));
}

TResultadoEntrada TEntradaItem::TentaRegistrarItem(Currency rQtd)
{
    // Cleared on each attempt because KvDBQuantidadeExit reads both: a leftover bKit would price
    // the next item as a kit, and a leftover ApesoInformado would keep the scale from being read.
    bKit = false;
    ApesoInformado = false;
    if (m_venda.acoes().ocultaFoto)
        m_venda.acoes().ocultaFoto();
    if (!m_venda.aberta())
        return TResultadoEntrada::Nada;
    const TComandoVenda c = AnalisaComando(comando);
    if (bloqueiaAlteracaoImportacao && importando) {
        Aviso(QStringLiteral("Não é permitido ") +
              (c.tipo == TTipoComando::CancelaItem ? QStringLiteral("cancelar") : QStringLiteral("incluir")) +
              QStringLiteral(" item durante importação de documento."));
        return TResultadoEntrada::Recusado;
    }
    if (c.tipo == TTipoComando::CancelaItem) {
        const QString &senha = m_venda.parametros().senhaCancelamentoItem;
        // An empty setting asks for authorization 2, "S" for authorization 1, and another value
        // for none. When one is needed and no autoriza action is installed, the cancellation does
        // not go ahead.
        const int operacao = senha.isEmpty() ? 2 : senha == QLatin1String("S") ? 1 : 0;
        if (operacao > 0 && !(m_venda.acoes().autoriza && m_venda.acoes().autoriza(operacao, Currency())))
            return TResultadoEntrada::Nada;
        const bool ok = m_venda.CancelaItem(c.numeroItem);
        comando.clear();
        return ok ? TResultadoEntrada::Cancelado : TResultadoEntrada::Recusado;
    }
    // Without this, an earlier sale by value would go on deriving the quantity of later items.
    rVendaPorValor = Currency();
    if (c.tipo == TTipoComando::Invalido) {
        Aviso(c.erro);
        m_venda.display.clear();
        return TResultadoEntrada::Recusado;
    }
    if (c.tipo == TTipoComando::VendaPorValor) {
        rVendaPorValor = c.valor;
        comando = c.codigo;
        // An unknown code is not reported here; it falls through to the common search below, which
        // does that.
        if (pesquisa(comando)) {
            const Currency preco = produto.precoVenda;
            if (preco <= Currency()) {
                Aviso(QString::fromUtf8(kMsgPrecoZeradoPorValor));
                return TResultadoEntrada::Recusado;
            }
            // A value of 20 at a price of 8 is checked as quantity 2.5. This is an early check on
            // the price just found; KvDBQuantidadeExit divides again by the price finally charged.
            if (!ValidaQuantidadeDigitada(c.valor.divided(preco, RoundingMode::HalfAwayFromZero)))
                return TResultadoEntrada::Recusado;
        }
    } else if (c.tipo == TTipoComando::VendaPorQuantidade) {
        comando = c.codigo;
        if (c.quantidadeDigitada) {
            // Marks the quantity as given by hand, so the scale reading does not replace it later.
            ApesoInformado = true;
            rQtd = c.quantidade;
            if (!ValidaQuantidadeDigitada(c.textoQuantidade))
                return TResultadoEntrada::Recusado;
        } else if (!ValidaQuantidadeDigitada(rQtd)) {
            return TResultadoEntrada::Recusado;
        }
    }

    if (!pesquisa(comando.trimmed())) {
        // The message returns until Yes is answered. No is the default button, so a stray Enter
        // from a scanner or keyboard cannot dismiss it.
        for (;;) {
            if (m_venda.acoes().bipe)
                m_venda.acoes().bipe();
            if (shared::CaixaMensagem(QString::fromUtf8(kMsgProdutoNaoEncontrado), QStringLiteral("Atenção"),
                                      platform::MbYesNo | platform::MbIconWarning | platform::MbDefButton2) ==
                platform::AnswerYes)
                break;
        }
        m_venda.display.clear();
        return TResultadoEntrada::NaoEncontrado;
    }
    // Read after the last search, because the checks above may have searched too and refilled
    // m_pesquisa.
    bKit = m_pesquisa.bKit;
    if (!aplicaPrecoPromocional())
        return TResultadoEntrada::Recusado;
    const QString unidade = produto.unidade.toUpper();
    // The 1 is a stand-by quantity: being non-zero, it makes direto true, so the item is finished
    // while comando still holds the label. KvDBQuantidadeExit then takes the real quantity from
    // the label when it carries one.
    if (EhEtiquetaBalanca(comando, produto.codigoBarras) &&
        (unidade == QLatin1String("KG") || unidade == QLatin1String("KU")))
        rQtd = Currency(1);
    if (m_venda.acoes().mostraFoto)
        m_venda.acoes().mostraFoto(produto.idIdentificador);
    if (bKit)
        leKit();
    // The quantity is not asked for when the scale will serve a KG product, when the settings do
    // not ask, or when one was already given.
    const bool direto = (m_venda.parametros().bBalanca && unidade == QLatin1String("KG")) ||
                        !m_venda.parametros().bSolicitaQtd || !rQtd.isZero();
    if (direto) {
        // Two kits of 6 give 12, and a kit without a quantity counts as one kit. With neither,
        // quantidadeEdit keeps the value it had.
        if (rQtd > Currency())
            quantidadeEdit = bKit ? rQtd * qtdKit : rQtd;
        else if (bKit)
            quantidadeEdit = qtdKit;
        const TResultadoEntrada r = KvDBQuantidadeExit();
        // Cleared only after the call, since KvDBQuantidadeExit still reads the scale label from
        // comando.
        comando.clear();
        return r;
    }
    m_venda.display = produto.descricao;
    // The label shows a wholesale customer's wholesale price when the product has one, else the kit's or the
    // list price.
    const Currency atacadoPreco = precoAtacadoCliente();
    const Currency unitario = atacadoPreco > Currency() ? atacadoPreco : bKit ? vlrKit : produto.precoVenda;
    m_venda.textoUnitario = FormataNumero(unitario, m_venda.parametros().casasPreco);
    quantidadeEdit = bKit ? qtdKit : Currency(1);
    comando.clear();
    return TResultadoEntrada::PedeQuantidade;
}

// Settles produto.precoVenda for this entry from the promotional price and a unit price changed by
// hand. False means the promotion's rules refused the changed price, and the item is not sold.
bool TEntradaItem::aplicaPrecoPromocional()
{
    const int id = produto.idIdentificador;
    db::Query q(m_venda.conexao(), QStringLiteral("select PRC_PROMOCIONAL from SP_PRECO_PROMOCIONAL(:ID)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    const Currency promocional = q.eof() || q.field(0).isNull() ? Currency() : q.field(0).asCurrency();
    m_venda.FProdutoPromocional = promocional > Currency();
    const auto definePreco = [&](Currency preco) { produto.precoVenda = preco; };
    if (m_venda.FProdutoPromocional) {
        if (!ValorUnitarioAlterado.isZero()) {
            // This difference only feeds the promotion check; a changed price that passes is
            // applied by the block below instead of the promotional one.
            Currency desconto = promocional - ValorUnitarioAlterado;
            if (shared::ZeraDescontoPromocao(desconto, m_venda.parametros().bloqueiaDescontoPromocao))
                return false;
        } else {
            definePreco(promocional);
        }
    }
    // Only a price below the current one needs authorization; an equal or higher one is taken as
    // it is.
    if (ValorUnitarioAlterado > Currency()) {
        Currency valor = ValorUnitarioAlterado;
        const Currency preco = produto.precoVenda;
        if (preco > valor) {
            const Currency desconto = preco - valor;
            // Multiplying before dividing keeps the precision: 10 lowered to 8 is a discount of 2,
            // then 200 / 10 = 20 percent.
            const Currency percentual = desconto.multiplied(Currency(100), RoundingMode::HalfAwayFromZero)
                                            .divided(preco, RoundingMode::HalfAwayFromZero)
                                            .rounded(2);
            // Repeats until the discount is authorized or given up. Yes to the question restores
            // the current price; No asks for authorization again. With no autoriza action
            // installed, giving up is the only way out.
            while (!(m_venda.acoes().autoriza && m_venda.acoes().autoriza(8, percentual))) {
                if (m_venda.acoes().bipe)
                    m_venda.acoes().bipe();
                const QString texto =
                    QStringLiteral(
                        "O valor desejado para desconto é superior ao permitido pelo supervisor.\r\r"
                        "Valor do desconto: R$ ") +
                    FormataNumero(desconto) + QStringLiteral("\rValor Unitário: R$ ") + FormataNumero(preco) +
                    QStringLiteral("\r\rDeseja cancelar esse desconto?");
                if (shared::CaixaMensagem(texto, QStringLiteral("Atenção"),
                                          platform::MbYesNo | platform::MbIconWarning |
                                              platform::MbDefButton2) == platform::AnswerYes) {
                    valor = preco;
                    break;
                }
            }
        }
        definePreco(valor);
        // The changed price serves one item, so it is used up here.
        ValorUnitarioAlterado = Currency();
    }
    return true;
}

// Looks the kit up by the typed text, as reference or bar code, so it must run before comando is
// cleared. The first matching row gives the kit's quantity and its item price.
bool TEntradaItem::leKit()
{
    db::Query q(
        m_venda.conexao(),
        QStringLiteral("select fk.ID_IDENTIFICADOR, ki.QTD_ITEM, ki.VLR_ITEM from TB_EST_FATOR_KIT fk "
                       "join TB_EST_KIT k on k.ID_KIT = fk.ID_KIT "
                       "join TB_EST_KIT_ITEM ki on ki.ID_KIT = k.ID_KIT and "
                       "ki.ID_IDENTIFICADOR = fk.ID_IDENTIFICADOR "
                       "where upper(fk.REFERENCIA) = :C or fk.COD_BARRA = :C"));
    q.param(QStringLiteral("C")).setString(comando.trimmed().toUpper());
    q.open();
    if (q.eof())
        return false;
    qtdKit = q.field(1).asCurrency();
    vlrKit = q.field(2).asCurrency();
    return true;
}

// Zero stands for "no wholesale price"; both callers test for more than zero and then fall back to
// another price.
Currency TEntradaItem::precoAtacadoCliente() const
{
    if (!m_venda.gravacao().Aberta.cliente.atacado)
        return Currency();
    return LeDetalheProduto(m_venda.conexao(), produto.idIdentificador).prcAtacado;
}

// Order of precedence: a sale by value uses the product's own price, then come the wholesale
// price, the kit's price and the product's price, which already includes a promotion or a change
// by hand.
Currency TEntradaItem::unitarioDoProduto() const
{
    if (rVendaPorValor > Currency())
        return produto.precoVenda;
    const Currency atacadoPreco = precoAtacadoCliente();
    if (atacadoPreco > Currency())
        return atacadoPreco;
    if (bKit)
        return vlrKit;
    return produto.precoVenda;
}

// Fills cdsLotesTemp with the product's lots and what is taken from each. False means the item
// must be dropped; a product without lot control returns true with an empty table. quantidadeEdit
// has to be settled before the call, because automatic distribution works from it.
bool TEntradaItem::escolheLotes(int id)
{
    ClientDataSet &lotes = m_venda.cdsLotesTemp;
    lotes.close();
    // Recreated before the lot-control test, so the previous item's lots never stay for a product
    // that has none.
    lotes.createDataSet();
    const TDetalheProduto d = LeDetalheProduto(m_venda.conexao(), id);
    if (!d.temLotes || !d.controlaLoteVenda)
        return true;
    const bool manual = d.baixaLotePdv == QLatin1String("M");
    // A reopened sale's own lots count with what it holds of them (its recording gives them back first).
    const QMap<qint64, Currency> &daVenda = m_venda.gravacao().VendaReaberta().lotes;
    const QDate hoje = QDate::currentDate();
    for (const TLoteProduto &lote : LotesDoProduto(m_venda.conexao(), id, {.validadeDecrescente = manual})) {
        // A lot with 3 in stock, of which the reopened sale already holds 2, counts as 5.
        const Currency atual = lote.quantidade + daVenda.value(lote.id);
        // The date matters only for a lot with no balance: undated or expired, it is skipped;
        // still valid, it is left to the exibirLoteQtdZero setting below.
        if (atual <= Currency() && (!lote.validade.isValid() || lote.validade < hoje))
            continue;
        if (!m_venda.parametros().exibirLoteQtdZero && atual <= Currency())
            continue;
        AcrescentaLoteTemp(lotes, lote, Currency());
        // Overwrites the balance of the row just added with the one that includes the reopened
        // sale's share.
        lotes.edit();
        lotes.fieldByName(QStringLiteral("QTD_ATUAL")).setAsCurrency(atual);
        lotes.post();
    }
    lotes.first();
    if (!manual) {
        TVendaPdv::DistribuiLotes(lotes, quantidadeEdit);
        return true;
    }
    if (!m_venda.acoes().escolheLotes ||
        !m_venda.acoes().escolheLotes(id, lotes, !m_venda.parametros().exibirLoteQtdZero))
        return false;
    // In manual choice the lots decide the quantity: 2 from one and 3 from another make the item
    // 5, whatever was entered. Choosing nothing drops the item.
    Currency soma;
    for (lotes.first(); !lotes.eof(); lotes.next())
        soma += CampoValor(lotes, "QTD_BAIXA");
    if (soma.isZero())
        return false;
    quantidadeEdit = soma;
    return true;
}

// Each source of quantity overrides the one before it: value sold, label or scale, serials, and
// lots chosen by hand. The check for a positive quantity therefore comes after them all.
TResultadoEntrada TEntradaItem::KvDBQuantidadeExit()
{
    const int id = produto.idIdentificador;
    Currency unitario = unitarioDoProduto();
    if (rVendaPorValor > Currency() && unitario > Currency())
        quantidadeEdit = rVendaPorValor.divided(unitario, RoundingMode::HalfAwayFromZero);
    // Only zero becomes 1; a negative quantity goes on and is refused further down unless a later
    // source replaces it.
    if (quantidadeEdit.isZero())
        quantidadeEdit = Currency(1);
    const QString unidade = produto.unidade.toUpper();
    if (produto.codigoBarras.startsWith(u'2')) {
        if (EhEtiquetaBalanca(comando, produto.codigoBarras)) {
            const TEtiquetaPdv e =
                LeEtiquetaPdv(comando, m_venda.parametros().padraoEtiqueta, unidade, unitario);
            if (e.alterouQuantidade)
                quantidadeEdit = e.quantidade;
            // For a label that carries a price, the unit price and quantity are adjusted to its
            // total; a result that is not above zero leaves the earlier figure.
            if (e.etiquetaPreco && e.alterouQuantidade) {
                shared::AjusteBalanca ajuste;
                shared::AjustaPrecoQuantidadeBalanca(comando.trimmed(), ajuste, e.total, unitario,
                                                     quantidadeEdit);
                if (ajuste.preco > Currency())
                    unitario = ajuste.preco;
                if (ajuste.quantidade > Currency())
                    quantidadeEdit = ajuste.quantidade;
            }
        } else if (m_venda.parametros().bBalanca && !ApesoInformado && unidade == QLatin1String("KG") &&
                   m_venda.acoes().lePeso) {
            quantidadeEdit = m_venda.acoes().lePeso();
        }
    }
    m_venda.sSeriaisProduto.clear();
    const TDetalheProduto d = LeDetalheProduto(m_venda.conexao(), id);
    if (d.gradeSerie) {
        QStringList seriais;
        // A missing action, a refusal and an empty choice all drop the item, since a product
        // controlled by serial cannot be sold without one.
        if (!m_venda.acoes().escolheSeriais ||
            !m_venda.acoes().escolheSeriais(id, produto.descricao, seriais) || seriais.isEmpty()) {
            comando.clear();
            m_venda.display.clear();
            return TResultadoEntrada::Ignorado;
        }
        m_venda.sSeriaisProduto = seriais;
        // One unit per serial: three serials make the quantity 3.
        quantidadeEdit = Currency(int(seriais.size()));
    }
    if (!escolheLotes(id)) {
        comando.clear();
        m_venda.display.clear();
        return TResultadoEntrada::Ignorado;
    }
    if (quantidadeEdit <= Currency()) {
        shared::MostraMensagem(QString::fromUtf8(kMsgQuantidadeZerada), platform::MessageKind::Error);
        return TResultadoEntrada::Recusado;
    }
    const Currency q = quantidadeEdit;
    // Type 3 adds a percentage to the item's total and type 4 an amount, both spread back over the
    // units. For 2 units at 10, 5 percent gives 21 / 2 = 10.50, and an amount of 3 gives 23 / 2 =
    // 11.50. The check above guarantees that q is not zero here.
    if (m_venda.iTipoDescAcre == 3 && m_venda.rDescontoAcrescimo > Currency())
        unitario = (q * unitario + (q * unitario).multiplied(m_venda.rDescontoAcrescimo) / Currency(100)) / q;
    else if (m_venda.iTipoDescAcre == 4 && m_venda.rDescontoAcrescimo > Currency())
        unitario = (q * unitario + m_venda.rDescontoAcrescimo) / q;
    const bool ok = m_venda.GeraItemCupomTela(produto, q, unitario);
    // Back to 1 even when the item was not added, so the next entry does not inherit this
    // quantity.
    quantidadeEdit = Currency(1);
    return ok ? TResultadoEntrada::Registrado : TResultadoEntrada::Ignorado;
}

} // namespace tavil::pos
