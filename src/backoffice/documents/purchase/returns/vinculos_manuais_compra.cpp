/*
 * Checks, loads and describes the origin documents typed by hand for a purchase return. Keys and
 * coupons are handed to the sale's own rules through a temporary sale_imports::TVinculoManual,
 * while model 1/1A is checked here. The check answers with a result to act on and shows no message
 * itself. Loading gives each row the status and TIPO that the editing panel and
 * ReferenciaVinculoManual depend on.
 */
#include "backoffice/documents/purchase/returns/vinculos_manuais_compra.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::backoffice::purchase_returns {

// Trims v and may fill in its TIPO and MODELO even when the answer is a refusal, so a caller that
// wants the typed row intact passes a copy.
TConferenciaVinculo ConfereVinculoManualCompra(TVinculoManualCompra &v, TTipoVinculoManual tipo, bool tipoEscolhido)
{
    v.CHAVE = v.CHAVE.trimmed();
    v.NUMERO = v.NUMERO.trimmed();
    // Once the user has chosen the key type, an empty key is refused here, before the sale's rules
    // can decide to discard the row.
    if (tipoEscolhido && tipo == sale_imports::tvChave && v.CHAVE.isEmpty()) {
        TConferenciaVinculo r;
        r.mensagem = QStringLiteral("Campo %1 deve ser preenchido.").arg(QStringLiteral("Chave de Acesso"));
        return r;
    }
    if (tipo != sale_imports::tvModelo1) {
        // By key and coupon the sale's references follow the same rules.
        sale_imports::TVinculoManual s;
        // SERIE and DT_EMISSAO are not passed on, so they play no part in this check.
        s.CHAVE = v.CHAVE;
        s.NUMERO = v.NUMERO;
        s.MODELO = v.MODELO;
        const TConferenciaVinculo r = sale_imports::ConfereVinculoManual(s, tipo);
        // A discarded row keeps its old TIPO and MODELO; otherwise both come back from the sale's
        // check, also when it has a message.
        if (!r.descartar) {
            v.TIPO = s.TIPO;
            v.MODELO = s.MODELO;
        }
        return r;
    }
    // Model 1/1A names no party here (the sale's reference also needs state and CNPJ).
    TConferenciaVinculo r;
    // Without key or number the row is dropped in silence, even if a date or model was typed.
    if (v.CHAVE.isEmpty() && v.NUMERO.isEmpty()) {
        r.descartar = true;
        return r;
    }
    v.TIPO = QStringLiteral("A");
    // Date, model and number are required; the series may stay empty.
    if (!v.DT_EMISSAO.isValid() || v.MODELO.trimmed().isEmpty() || v.NUMERO.isEmpty()) {
        r.mensagem = QStringLiteral("Preencha todos os campos.");
        r.warning = true;
    }
    return r;
}

std::vector<TVinculoManualCompra> LeVinculosManuaisCompra(platform::db::Connection &conexao, int idNFCompra)
{
    std::vector<TVinculoManualCompra> r;
    // A purchase without an id yet can have no stored rows, so the query is skipped.
    if (idNFCompra <= 0)
        return r;
    platform::db::Query q(
        conexao, QStringLiteral("select ID_NFCVINCMAN, ID_NFCOMPRA, CHAVE, DT_EMISSAO, MODELO, SERIE, "
                                "NUMERO from TB_NFCOMPRA_VINCULO_MANUAL where ID_NFCOMPRA = :ID "
                                "order by ID_NFCVINCMAN"));
    q.param(QStringLiteral("ID")).setInteger(idNFCompra);
    for (q.open(); !q.eof(); q.next()) {
        TVinculoManualCompra v;
        // "X" marks a row that came from the database, so the panel flags it "D" on removal
        // instead of erasing it as it does with "I".
        v.STATUSGRAVACAO = QStringLiteral("X");
        v.ID_NFCVINCMAN = q.field(QStringLiteral("ID_NFCVINCMAN")).asInteger();
        v.ID_NFCOMPRA = q.field(QStringLiteral("ID_NFCOMPRA")).asInteger();
        v.CHAVE = q.field(QStringLiteral("CHAVE")).asString().trimmed();
        v.DT_EMISSAO = q.field(QStringLiteral("DT_EMISSAO")).asDate();
        v.MODELO = q.field(QStringLiteral("MODELO")).asString().trimmed();
        v.SERIE = q.field(QStringLiteral("SERIE")).asString().trimmed();
        v.NUMERO = q.field(QStringLiteral("NUMERO")).isNull() ? QString()
                                                              : q.field(QStringLiteral("NUMERO")).asString();
        // The query brings no type, so it is worked out from the data. The key is tested first: a
        // row with a key is "E" even if its model is "2D"; without a key "2D" means "C" and
        // anything else "A".
        v.TIPO = !v.CHAVE.isEmpty()                ? QStringLiteral("E")
                 : v.MODELO == QLatin1String("2D") ? QStringLiteral("C")
                                                   : QStringLiteral("A");
        r.push_back(v);
    }
    return r;
}

QString ReferenciaVinculoManual(const TVinculoManualCompra &v)
{
    // A removed row, or one whose type was not chosen, refers to nothing and gives an empty text.
    if (v.STATUSGRAVACAO == QLatin1String("D") || v.TIPO.isEmpty())
        return QString();
    // The sale's references to documents typed by hand read the same.
    sale_imports::TVinculoManual s;
    s.TIPO = v.TIPO;
    s.CHAVE = v.CHAVE;
    s.NUMERO = v.NUMERO;
    return sale_imports::ReferenciaVinculoManual(s);
}

} // namespace tavil::backoffice::purchase_returns
