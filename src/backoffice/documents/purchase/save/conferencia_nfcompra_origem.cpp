/*
 * Checks where a purchase comes from before it is saved: the lots and the origin document of a
 * return, whether the store numbers the document in its own sale series, the access key and the
 * supplier's tax number. Each check returns an empty optional to let the save go on, or a refusal
 * carrying a message, its kind and a control name. ConfereSerieVenda settles the serieVenda flag
 * that the key and party checks take as a parameter, so it has to run before them. The checks are
 * not read-only: they move dataset cursors, and two of them can change the header or the
 * purchase's state.
 */
#include "backoffice/documents/purchase/save/campos_nfcompra.h"
#include "backoffice/documents/purchase/save/conferencia_nfcompra_impl.h"
#include "backoffice/documents/lines/item_lots.h"
#include <algorithm>

#include <QRegularExpression>
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/stock_checks.h"

// The checks of a purchase's origin: returned lots, the origin document of a return, the store's entry
// document in its sale-invoice series, the access key and the party of an entry NF-e.
namespace tavil::backoffice::purchase_save::conferencia {

using namespace campos;
using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

// Makes numbers written with and without padding comparable as text: "001" and "1" both give "1".
// The last character is kept, so "000" gives "0" and not an empty text.
QString semZerosEsquerda(const QString &s)
{
    QString r = s.trimmed();
    while (r.size() > 1 && r.startsWith(QLatin1Char('0')))
        r.remove(0, 1);
    return r;
}

} // namespace

// Looks up CONTROLA_LOTE_VENDA for each item's product and, where it is S, compares the sum of the
// item's lots with the quantity the item brings into stock. The first mismatch ends the walk, and
// the item cursor goes back to the first row on success and on refusal alike.
TFalhaOpcional ConfereLotesDevolvidos(TDadosNFCompra &dados, Connection &conexao, bool devolucao)
{
    if (!devolucao)
        return std::nullopt;
    auto &itens = dados.cdsNFC_Item;
    auto &lotes = dados.CDSLOTE;
    for (itens.first(); !itens.eof(); itens.next()) {
        const int ident = inteiro(itens, "ID_IDENTIFICADOR");
        if (ident < 1)
            continue;
        Query q(conexao, QStringLiteral("select CONTROLA_LOTE_VENDA from TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID"));
        q.param(QStringLiteral("ID")).setInteger(ident);
        q.open();
        if (q.eof() || q.field(0).asString() != QLatin1String("S"))
            continue;
        // The lots are kept in the stock unit: they must add up to what the item brings into stock.
        Currency soma;
        // Lots belong to an item through NUM_ITEM, and those with status D stay out of the sum.
        // With the lot dataset closed the sum stays zero, so a lot-controlled item that brings in
        // a quantity is refused.
        if (lotes.active())
            for (lotes.first(); !lotes.eof(); lotes.next())
                if (inteiro(lotes, "NUM_ITEM") == inteiro(itens, "NUM_ITEM") && status(lotes) != QLatin1Char('D'))
                    soma += moeda(lotes, "QTD_ENTRADA");
        // A null converter counts as 1, so an item without one is still checked.
        const Currency conversor = itens.fieldByName(QStringLiteral("CONVERSOR")).isNull()
                                       ? Currency(1)
                                       : moeda(itens, "CONVERSOR");
        // The comparison is exact: an item that brings 10 into stock passes with lots of 6 and 4
        // and is refused with lots of 6 and 3.
        if (soma != items::QtdEntradaEstoque(moeda(itens, "QTD_ITEM"), inteiro(itens, "OPERACAO"), conversor)) {
            itens.first();
            return falha(QStringLiteral("A quantidade do item deve ser igual a quantidade de lotes. Abra os itens e "
                                        "ajuste as quantidades de lote a serem devolvidas."),
                         MessageKind::Information);
        }
    }
    itens.first();
    return std::nullopt;
}

// Looks for a link to an origin document, first among the manual references and then in the items'
// DEV_TIPO_DOCTO. One link is enough for the whole return; passing does not mean that each item
// has its own.
TFalhaOpcional ConfereOrigemDevolucao(TDadosNFCompra &dados, const TContextoGravacaoNFCompra &ctx, bool devolucao)
{
    const auto &e = dados.estado;
    // Tag 0 is a new purchase. One that already carries a FID_NFDevolucaoVenda, or that is saved
    // while the XML import is open, is not asked for a link either.
    if (!devolucao || e.FID_NFDevolucaoVenda > 0 || e.Tag != 0 || e.importacaoXmlAberta)
        return std::nullopt;
    auto &itens = dados.cdsNFC_Item;
    // A manual reference marked excluir does not count: a return whose references are all marked
    // and whose items name no document is refused.
    bool vinculada = std::any_of(ctx.vinculosManuais.begin(), ctx.vinculosManuais.end(),
                                 [](const TContextoGravacaoNFCompra::TVinculoManual &v) { return !v.excluir; });
    for (itens.first(); !itens.eof() && !vinculada; itens.next())
        vinculada = !texto(itens, "DEV_TIPO_DOCTO").trimmed().isEmpty();
    itens.first();
    if (vinculada)
        return std::nullopt;
    return falha(QStringLiteral("Para uma natureza da operação de devolução, informe o documento fiscal de origem."),
                 MessageKind::Warning, QStringLiteral("btnDevolucao"));
}

// Takes the lowest ID_CLIENTE among the active matches, so duplicates resolve to the same customer
// each time. A supplier that is not foreign must match on three fields at once: the same CPF_CNPJ
// under another name gives 0, and ConfereSerieVenda then refuses a new purchase.
int ClienteDoFornecedor(Connection &conexao, const TContextoGravacaoNFCompra &ctx)
{
    const bool estrangeiro = ctx.ufFornecedor.trimmed().toUpper() == QLatin1String("EX");
    // The two texts have different parameters, so the branch below must bind the set of the text
    // chosen here. The second one compares IDENTIDADE for customers that have no INSC_ESTAD.
    Query q(conexao,
            estrangeiro
                ? QStringLiteral("select first 1 ID_CLIENTE from V_CLIENTES where STATUS = 'A' and NOME = :NOME "
                                 "order by ID_CLIENTE")
                : QStringLiteral("select first 1 ID_CLIENTE from V_CLIENTES where STATUS = 'A' and CPF_CNPJ = :DOC and "
                                 "upper(NOME) = :NOME and upper(coalesce(nullif(trim(INSC_ESTAD), ''), IDENTIDADE, '')) "
                                 "= :IE order by ID_CLIENTE"));
    if (estrangeiro) {
        q.param(QStringLiteral("NOME")).setString(ctx.nomeFornecedor.trimmed());
    } else {
        q.param(QStringLiteral("DOC")).setString(ctx.cnpjFornecedor.trimmed());
        q.param(QStringLiteral("NOME")).setString(ctx.nomeFornecedor.trimmed().toUpper());
        q.param(QStringLiteral("IE")).setString(ctx.ieFornecedor.trimmed().toUpper());
    }
    q.open();
    return q.eof() ? 0 : int(q.field(0).asInteger());
}

// Settles r.serieVenda first, then r.idCliente, and only then applies the rules of a sale
// document. A purchase that stays outside the series returns before the customer lookup and leaves
// r.idCliente untouched.
TFalhaOpcional ConfereSerieVenda(TDadosNFCompra &dados, Connection &conexao, const TContextoGravacaoNFCompra &ctx,
                                 TResultadoConferenciaNFCompra &r)
{
    auto &cab = dados.CDSNFCOMPRA();
    const auto &e = dados.estado;
    const bool nova = e.Tag == 0;
    // A new purchase with number 0, or one flagged bNotaFiscal, belongs to the series without a
    // question.
    r.serieVenda = (nova && inteiro(cab, "NF_NUMERO") == 0) || e.bNotaFiscal;
    if (!r.serieVenda) {
        Query q(conexao, QStringLiteral("select first 1 NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_STATUS = 'A' and "
                                        "NF_SERIE = :S and NF_MODELO = :M"));
        q.param(QStringLiteral("S")).setString(texto(cab, "NF_SERIE").trimmed());
        q.param(QStringLiteral("M")).setString(texto(cab, "NF_MODELO").trimmed());
        q.open();
        // The user is asked only when the number equals the next one of an active series: with
        // NF_PROXIMA at 120, a purchase numbered 120 asks and 119 does not. The second button, No,
        // is the default.
        if (!q.eof() && !q.field(0).isNull() && int(q.field(0).asInteger()) == inteiro(cab, "NF_NUMERO") &&
            pergunta(QStringLiteral("O número informado da nota é o mesmo da próxima NF de venda dessa série e "
                                    "modelo.\rDeseja gerar essa nota com número na sequência da NF de venda?"),
                     QStringLiteral("Verifique"), platform::MbDefButton2)) {
            // With the number back at 0, a second run of this check on a new purchase takes it
            // into the series without asking again. The series is rewritten as a plain integer:
            // "001" becomes "1" and non-numeric text becomes "0". The change is posted at once and
            // stays even if a later check refuses the save.
            cab.edit();
            if (nova)
                cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(0);
            cab.fieldByName(QStringLiteral("NF_SERIE")).setAsString(QString::number(inteiroDoTexto(texto(cab, "NF_SERIE"))));
            cab.post();
            r.serieVenda = true;
        }
    }
    if (!r.serieVenda)
        return std::nullopt;

    r.idCliente = ClienteDoFornecedor(conexao, ctx);
    // A new purchase without a customer skips these rules and gets the customer message at the
    // end; an existing one is held to them with or without a customer.
    if (!nova || r.idCliente > 0) {
        // Six line breaks give seven pieces and are refused, even if the last piece is empty. The
        // pair \r\n comes first in the pattern so that it counts as one break.
        if (texto(cab, "INF_COMP_FIXA").split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).size() >= 7)
            return falha(QStringLiteral("Informações complementares: \rQuantidade de linhas maior que o permitido: 6"));
        // For an issuer in SC a model other than 55 is refused outright. Elsewhere it is refused
        // only if UFPermiteNotaFormulario is false and a fiscal printer or an NF-e series is
        // active.
        if (texto(cab, "NF_MODELO").trimmed() != QLatin1String("55")) {
            if (e.ufEmitente.trimmed().toUpper() == QLatin1String("SC"))
                return falha(QStringLiteral("Permitido somente NF´s eletrônicas para a UF do emitente."),
                             MessageKind::Information, QStringLiteral("KvDBEditNF_MODELO"));
            if (!shared::UFPermiteNotaFormulario()) {
                if (shared::ExisteImpressoraFiscalAtiva())
                    return falha(QStringLiteral("Não permitido NFs em Formulário (impressora matricial) para uso em "
                                                "conjunto com ECF."),
                                 MessageKind::Warning, QStringLiteral("KvDBEditNF_MODELO"));
                if (shared::ExisteSerieNFeAtiva(QString(), QString()))
                    return falha(QStringLiteral("Não permitido NFs em Formulário (impressora matricial) para uso em "
                                                "conjunto com NF-e."),
                                 MessageKind::Warning, QStringLiteral("KvDBEditNF_MODELO"));
            }
        }
    }
    if (nova && r.idCliente <= 0)
        return falha(QStringLiteral("Cliente não encontrado para emissão da nota fiscal de venda, na sequência."),
                     MessageKind::Information);
    return std::nullopt;
}

// Compares the typed series, model and number with those embedded in the key. It covers new
// purchases outside the sale series, of model 55 or 66, or of another model once a key is typed.
TFalhaOpcional ConfereChaveAcesso(TDadosNFCompra &dados, bool serieVenda)
{
    auto &cab = dados.CDSNFCOMPRA();
    auto &e = dados.estado;
    const QString modelo = texto(cab, "NF_MODELO").trimmed();
    const QString chave = texto(cab, "NFE_ORIGEM").trimmed();
    if (serieVenda || e.Tag != 0 ||
        !(modelo == QLatin1String("55") || modelo == QLatin1String("66") || !chave.isEmpty()))
        return std::nullopt;
    if (chave.isEmpty() && !e.baceita_infomar_chave) {
        if (pergunta(QStringLiteral("Verificamos que esta é uma nota de compra modelo %1, e não possui chave de "
                                    "acesso.\rDeseja inserir agora?")
                         .arg(modelo),
                     QStringLiteral("Atenção"))) {
            // The refusal has no text, only the key field's control, so whoever shows the result
            // must cope with an empty message. The flag is kept in the purchase's state and
            // outlasts this call.
            e.baceita_infomar_chave = true;
            return falha(QString(), MessageKind::Information, QStringLiteral("KvDBEditNFEChave"));
        }
        e.baceita_infomar_chave = false;
        // An NF-e is kept with its key: without it the purchase's lines could not be returned to the supplier
        // (a return refers to the key).
        if (modelo == QLatin1String("55"))
            return falha(QStringLiteral("A chave de acesso deve ser preenchida para o modelo 55 (NFe)."),
                         MessageKind::Information, QStringLiteral("KvDBEditNFEChave"));
    } else if (!chave.isEmpty()) {
        e.baceita_infomar_chave = true;
    }
    if (!e.baceita_infomar_chave || chave.isEmpty())
        return std::nullopt;
    // Zero-based positions in the 44-digit key: the model takes 2 digits from 20, the series 3
    // from 22 and the number 9 from 25. A number 123 therefore appears as 000000123, which is why
    // series and number are compared without leading zeros.
    const QString serieChave = chave.mid(22, 3), modeloChave = chave.mid(20, 2), numeroChave = chave.mid(25, 9);
    const QString serie = texto(cab, "NF_SERIE").trimmed();
    if (semZerosEsquerda(serieChave) != semZerosEsquerda(serie))
        return falha(QStringLiteral("O número da série informado não confere com o da chave de acesso.\r\rSérie "
                                    "informada na nota: %1\rSérie informada na chave: %2")
                         .arg(serie, serieChave),
                     MessageKind::Information, QStringLiteral("KvDBEditNF_SERIE"));
    // The model is compared as it stands, since the key holds it in two digits just as the header
    // does for 55 and 66.
    if (modeloChave != modelo)
        return falha(QStringLiteral("O modelo da NF informado, não confere com o da chave de acesso.\r\rModelo "
                                    "informado na nota: %1\rModelo informado na chave de acesso: %2")
                         .arg(modelo, modeloChave),
                     MessageKind::Information, QStringLiteral("KvDBEditNF_MODELO"));
    const QString numero = QString::number(inteiro(cab, "NF_NUMERO"));
    if (semZerosEsquerda(numeroChave) != semZerosEsquerda(numero))
        return falha(QStringLiteral("O número da NF informado não confere com o da chave de acesso.\r\rNúmero "
                                    "informado na nota: %1\rNúmero informado na chave de acesso: %2")
                         .arg(numero, numeroChave),
                     MessageKind::Information, QStringLiteral("KvDBEditNF_NUMERO"));
    return std::nullopt;
}

// Concerns only model 55 documents in the store's own series. A supplier whose state is EX is
// foreign and may go without a CNPJ/CPF.
TFalhaOpcional ConfereDocumentoParte(TDadosNFCompra &dados, const TContextoGravacaoNFCompra &ctx, bool serieVenda)
{
    if (serieVenda && texto(dados.CDSNFCOMPRA(), "NF_MODELO").trimmed() == QLatin1String("55") &&
        ctx.cnpjFornecedor.trimmed().isEmpty() && ctx.ufFornecedor.trimmed().toUpper() != QLatin1String("EX"))
        return falha(QStringLiteral("Não é possível emitir NFe para cliente brasileiro sem CPF/CNPJ."),
                     MessageKind::Warning, QStringLiteral("EditFornecedor"));
    return std::nullopt;
}

} // namespace tavil::backoffice::purchase_save::conferencia
