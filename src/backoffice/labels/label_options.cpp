/*
 * Loads and saves the label options kept per printer model in TB_ETIQUETA_BOBINA. Loading finds
 * the row by model name, while saving works by row id, which it takes from the options, from an
 * existing row of the model or from the generator, in that order. The two report trouble
 * differently: loading lets database exceptions through, and saving turns them into false.
 */
#include "backoffice/labels/label_options.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::labels {

using platform::db::Query;

namespace {

// The counterpart of the "S" test in CarregaOpcoesEtiqueta; both must use the same letter.
QString flag(bool v)
{
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

void texto(Query &q, const char *nome, const QString &valor)
{
    // An empty text is stored as NULL, not as an empty string.
    if (valor.isEmpty())
        q.param(QLatin1String(nome)).setNull();
    else
        q.param(QLatin1String(nome)).setString(valor);
}

} // namespace

std::optional<TOpcoesEtiquetaBobina> CarregaOpcoesEtiqueta(platform::db::Connection &conexao,
                                                           const QString &modeloImpressora)
{
    Query q(conexao, QStringLiteral("select * from TB_ETIQUETA_BOBINA where MODELO_IMPRESSORA = :MODELO"));
    q.param(QStringLiteral("MODELO")).setString(modeloImpressora);
    q.open();
    // No row means nothing was saved for this model, which the caller can tell apart from a row of
    // blank options.
    if (q.eof())
        return std::nullopt;
    const auto s = [&](const char *c) { return q.field(QLatin1String(c)).asString(); };
    // Trimming ignores padding around the letter. Whatever is not exactly "S" afterwards,
    // including "N" and an empty text, reads as false.
    const auto b = [&](const char *c) { return s(c).trimmed() == QLatin1String("S"); };
    TOpcoesEtiquetaBobina o;
    o.idEtibob = q.field(QStringLiteral("ID_ETIBOB")).asInteger();
    o.modeloImpressora = s("MODELO_IMPRESSORA");
    o.modeloEtiqueta = s("MODELO_ETIQUETA");
    o.imprimirParcelamento = b("IMPRIMIR_PARCELAMENTO");
    o.parcelas = s("PARCELAS");
    o.porJuro = s("POR_JURO");
    o.margem = s("MARGEM_IMPRESSAO");
    o.recuoSuperior = s("RECUO_SUPERIOR");
    o.imprimirPreco = b("IMPRIMIR_PRECO");
    o.precoPromocional = b("PRECO_PROMOCIONAL");
    o.utilizarReferencia = b("UTILIZAR_REFERENCIA");
    o.referenciaBarras = b("REFERENCIA_FORMATO_BARRAS");
    o.descricaoMaior = b("DESCRICAO_MAIOR");
    o.ocultarPreco = b("OCULTAR_PRECO");
    return o;
}

bool GravaOpcoesEtiqueta(platform::db::Connection &conexao, TOpcoesEtiquetaBobina &opcoes)
{
    try {
        platform::db::Transaction t(conexao);
        int id = opcoes.idEtibob;
        // Id 0 means the caller knows of no row yet. Looking the model up first reuses its row,
        // where a fresh id would add a second one for the same model. A nonzero id skips this
        // lookup.
        if (id == 0) {
            Query existente(
                conexao,
                QStringLiteral("select ID_ETIBOB from TB_ETIQUETA_BOBINA where MODELO_IMPRESSORA = :M"), &t);
            existente.param(QStringLiteral("M")).setString(opcoes.modeloImpressora);
            existente.open();
            if (!existente.eof())
                id = existente.field(0).asInteger();
        }
        if (id == 0) {
            // RDB$DATABASE has exactly one row, so the generator advances once. Generators stand
            // outside transaction control: a save that fails after this leaves a gap in the ids.
            Query g(conexao, QStringLiteral("select gen_id(GEN_TB_ETIQUETA_BOBINA_ID, 1) from RDB$DATABASE"),
                    &t);
            g.open();
            id = g.field(0).asInteger();
        }
        // Matching on ID_ETIBOB updates the row with that id or inserts it when there is none, so
        // one statement serves first and later saves. It shares the transaction of the queries
        // above.
        Query q(
            conexao,
            QStringLiteral(
                "update or insert into TB_ETIQUETA_BOBINA (ID_ETIBOB, MODELO_IMPRESSORA, MODELO_ETIQUETA, "
                "IMPRIMIR_PARCELAMENTO, PARCELAS, POR_JURO, MARGEM_IMPRESSAO, RECUO_SUPERIOR, "
                "IMPRIMIR_PRECO, "
                "PRECO_PROMOCIONAL, UTILIZAR_REFERENCIA, REFERENCIA_FORMATO_BARRAS, DESCRICAO_MAIOR, "
                "OCULTAR_PRECO) values (:ID_ETIBOB, :MODELO_IMPRESSORA, :MODELO_ETIQUETA, "
                ":IMPRIMIR_PARCELAMENTO, :PARCELAS, :POR_JURO, :MARGEM_IMPRESSAO, :RECUO_SUPERIOR, "
                ":IMPRIMIR_PRECO, :PRECO_PROMOCIONAL, :UTILIZAR_REFERENCIA, :REFERENCIA_FORMATO_BARRAS, "
                ":DESCRICAO_MAIOR, :OCULTAR_PRECO) matching (ID_ETIBOB)"),
            &t);
        q.param(QStringLiteral("ID_ETIBOB")).setInteger(id);
        texto(q, "MODELO_IMPRESSORA", opcoes.modeloImpressora);
        texto(q, "MODELO_ETIQUETA", opcoes.modeloEtiqueta);
        q.param(QStringLiteral("IMPRIMIR_PARCELAMENTO")).setString(flag(opcoes.imprimirParcelamento));
        texto(q, "PARCELAS", opcoes.parcelas);
        texto(q, "POR_JURO", opcoes.porJuro);
        texto(q, "MARGEM_IMPRESSAO", opcoes.margem);
        texto(q, "RECUO_SUPERIOR", opcoes.recuoSuperior);
        q.param(QStringLiteral("IMPRIMIR_PRECO")).setString(flag(opcoes.imprimirPreco));
        q.param(QStringLiteral("PRECO_PROMOCIONAL")).setString(flag(opcoes.precoPromocional));
        q.param(QStringLiteral("UTILIZAR_REFERENCIA")).setString(flag(opcoes.utilizarReferencia));
        q.param(QStringLiteral("REFERENCIA_FORMATO_BARRAS")).setString(flag(opcoes.referenciaBarras));
        q.param(QStringLiteral("DESCRICAO_MAIOR")).setString(flag(opcoes.descricaoMaior));
        q.param(QStringLiteral("OCULTAR_PRECO")).setString(flag(opcoes.ocultarPreco));
        q.execute();
        t.commit();
        // The id goes back to the caller only after the commit, so a failed save leaves opcoes as
        // it was and a retry searches again.
        opcoes.idEtibob = id;
        return true;
    } catch (const std::exception &) {
        // The cause is dropped here; the caller learns only that nothing was confirmed as saved.
        return false;
    }
}

} // namespace tavil::backoffice::labels
