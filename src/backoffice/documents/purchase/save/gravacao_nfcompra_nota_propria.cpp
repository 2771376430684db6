// The store's own entry document of a purchase: a row of TB_NFVENDA with ENT_SAI 0 numbered in the
// sale-invoice series, its pending NF-e row (TB_NFE of TIPO "0" carrying the purchase) and the complement
// rows, all in the purchase save's transaction.
#include "backoffice/documents/purchase/save/gravacao_nfcompra_impl.h"

#include <chrono>

#include "backoffice/documents/purchase/save/conferencia_nfcompra_impl.h"
#include "platform/core/sleeper.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"

namespace tavil::backoffice::purchase_save {

using namespace campos;

namespace {

const char *const kSerieNaoEncontrada =
    "Não foi possível encontrar a série/modelo informadas para NF com número na sequência na NF de Venda.";

// Recognises a lock conflict purely by the message text, because both kinds of failure arrive as a
// plain DbError. The upper-casing makes the match independent of case, and an error worded
// differently counts as final in the retry loop of gravaNotaPropria.
bool ehDeadlock(const DbError &e)
{
    const QString m = e.message().toUpper();
    return m.contains(QLatin1String("DEADLOCK")) || m.contains(QLatin1String("UPDATE CONFLICT"));
}

} // namespace

// The entry document recorded for this purchase: its NF-e row names the purchase; a printed-form series has
// none, so the sale row with the stored number, series, model and issue date and a customer holding the
// stored supplier's CNPJ (a foreign supplier: its name) is taken.
int TGravacaoNFCompra::Impl::notaPropriaGravada()
{
    // The direct link is tried first. Rows without a sale key are skipped, and the order by
    // ID_REGISTRO makes the oldest row win when several name the purchase.
    const QVariant porNFe = le(QStringLiteral("select first 1 ID_NFVENDA from TB_NFE where TIPO = '0' and "
                                              "ID_NFCOMPRA = :ID and ID_NFVENDA > 0 order by ID_REGISTRO"),
                               {{"ID", id}});
    if (porNFe.isValid())
        return porNFe.toInt();
    const bool estrangeiro = g.m_contexto.ufFornecedor.trimmed().toUpper() == QLatin1String("EX");
    // The test for a non-blank CNPJ matters: without it, a supplier with an empty CNPJ would match
    // customers whose CPF_CNPJ is also empty, and an unrelated document could be taken for this
    // one.
    const QString parte = estrangeiro
                              ? QStringLiteral("C.NOME = F.NOME")
                              : QStringLiteral("trim(coalesce(F.CNPJ, '')) <> '' and C.CPF_CNPJ = F.CNPJ");
    const QVariant v =
        le(QStringLiteral(
               "select first 1 V.ID_NFVENDA from TB_NFCOMPRA NC join TB_FORNECEDOR F on F.ID_FORNEC = "
               "NC.ID_FORNEC join TB_NFVENDA V on V.NF_NUMERO = NC.NF_NUMERO and V.NF_SERIE = NC.NF_SERIE "
               "and V.NF_MODELO = NC.NF_MODELO and V.DT_EMISSAO = NC.DT_EMISSAO join V_CLIENTES C on "
               "C.ID_CLIENTE = V.ID_CLIENTE where NC.ID_NFCOMPRA = :ID and V.ENT_SAI = 0 and ") +
               parte + QStringLiteral(" order by V.ID_NFVENDA"),
           {{"ID", id}});
    // 0 tells preparaNotaPropria that neither route found a document.
    return v.isValid() ? v.toInt() : 0;
}

// Settles notaPropria, idNotaPropria and idClienteNotaPropria, which the other steps read, so it
// has to run before them. For an alteration the database outweighs the context flag: a document
// found with the flag off turns it on, a flag without a document stops the save, and neither
// leaves the purchase with no entry document.
void TGravacaoNFCompra::Impl::preparaNotaPropria()
{
    notaPropria = g.m_contexto.serieVenda;
    idClienteNotaPropria = g.m_contexto.idCliente > 0 ? g.m_contexto.idCliente : g.m_dados.estado.iid_cliente;
    if (nova) {
        // The key is drawn only when a document will be written. It is fixed here, once, so every
        // repeat in gravaNotaPropria uses the same ID_NFVENDA.
        if (notaPropria)
            idNotaPropria = shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_NFVENDA_ID"), 1);
        return;
    }
    // An alteration: the entry document recorded before, whether or not the window knew of it.
    idNotaPropria = notaPropriaGravada();
    if (idNotaPropria > 0 && !notaPropria) {
        notaPropria = true;
        // The flag was off, so the customer chosen above cannot be relied on here; it is looked up
        // again from the supplier, and the save stops if there is none.
        idClienteNotaPropria = conferencia::ClienteDoFornecedor(t.connection(), g.m_contexto);
        if (idClienteNotaPropria <= 0)
            throw TFalhaEtapaCompra{
                QStringLiteral(
                    "Não foi possível encontrar o fornecedor selecionado no cadastro de clientes. "
                    "\rVerifique se o fornecedor escolhido se encontra cadastrado como um cliente e se o "
                    "CNPJ/CPF, Razão Social e IE/RG estão idênticas nos dois cadastros."),
                QString()};
    }
    if (notaPropria && idNotaPropria <= 0)
        throw TFalhaEtapaCompra{
            QStringLiteral("A nota fiscal de entrada desta compra não foi encontrada na série "
                           "de venda.\rA compra não foi alterada."),
            QString()};
}

// The series' next number read in the save's transaction (0: no active series).
int TGravacaoNFCompra::Impl::proximoNumeroSerie()
{
    const QVariant v =
        le(QStringLiteral("select first 1 NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_STATUS = 'A' "
                          "and NF_SERIE = :S and NF_MODELO = :M"),
           {{"S", texto(cab, "NF_SERIE").trimmed()}, {"M", texto(cab, "NF_MODELO").trimmed()}});
    // Without an active row for this series and model the save ends here with the message, so
    // callers never receive a 0 for that case.
    if (!v.isValid())
        throw TFalhaEtapaCompra{QString::fromUtf8(kSerieNaoEncontrada), QString()};
    return v.toInt();
}

// Writes the sale row and settles its number. For a new document the number in the purchase header
// may change here, so a step that needs the final NF_NUMERO must read it after this one.
void TGravacaoNFCompra::Impl::gravaNotaPropria()
{
    if (!notaPropria)
        return;
    const QString serie = texto(cab, "NF_SERIE").trimmed(), modelo = texto(cab, "NF_MODELO").trimmed();
    // Kept before the loop, since the header's number may be overwritten below with the one from
    // the series.
    if (nova)
        numeroOriginal = inteiro(cab, "NF_NUMERO");
    // Binds a zero or empty header key as NULL, so that 0 is not stored as a reference.
    const auto nulo0 = [&](const char *c) {
        return inteiro(cab, c) ? QVariant(inteiro(cab, c)) : QVariant();
    };
    const QTime hora = campos::hora(cab, "HR_ENTRADA");
    const auto m = [&](const char *c) { return QVariant::fromValue(moeda(cab, c)); };
    // Matching on ID_NFVENDA lets one statement serve both new documents and alterations. The
    // literals are rewritten too: each save puts STATUS back to 'E', ENT_SAI to 0, and ID_FMAPGTO
    // and ID_PARCELA to 1.
    const QString sql = QStringLiteral(
        "update or insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_NATOPE, "
        "ID_CLIENTE, "
        "DT_EMISSAO, DT_SAIDA, HR_SAIDA, TIPO_FRETE, STATUS, ENT_SAI, ID_FMAPGTO, ID_PARCELA, QTD_VOLUM, "
        "NUM_VOLUM, "
        "ESPECIE, MARCA, PES_LIQUID, PES_BRUTO, ID_END_CMPL) values (:ID_NFVENDA, :NF_NUMERO, :NF_SERIE, "
        ":NF_MODELO, "
        ":ID_NATOPE, :ID_CLIENTE, :DT_EMISSAO, :DT_SAIDA, :HR_SAIDA, :TIPO_FRETE, 'E', 0, 1, 1, :QTD_VOLUM, "
        ":NUM_VOLUM, :ESPECIE, :MARCA, :PES_LIQUID, :PES_BRUTO, :ID_END_CMPL) matching (ID_NFVENDA)");
    const int endereco = g.m_dados.estado.iID_END_CMPL;
    // A deadlock (another station numbering in the same series) repeats the statement from a savepoint, at
    // most 30 more times, 500 ms apart; a new document takes the series' number as it stands then.
    for (int tentativa = 0;; ++tentativa) {
        // Read again on each pass, because the station that caused the conflict may have moved the
        // series on. An alteration keeps the number in its header.
        const int numero = nova ? proximoNumeroSerie() : inteiro(cab, "NF_NUMERO");
        // Limits the undo to this statement: a plain rollback after a conflict would also lose
        // what the purchase save has already written in the transaction.
        t.setSavepoint(QStringLiteral("NOTA_PROPRIA"));
        try {
            executa(sql,
                    {{"ID_NFVENDA", idNotaPropria},
                     {"NF_NUMERO", numero},
                     {"NF_SERIE", serie},
                     {"NF_MODELO", modelo},
                     {"ID_NATOPE", nulo0("ID_NATOPE")},
                     {"ID_CLIENTE", idClienteNotaPropria > 0 ? QVariant(idClienteNotaPropria) : QVariant()},
                     {"DT_EMISSAO", data(cab, "DT_EMISSAO")},
                     {"DT_SAIDA", data(cab, "DT_ENTRADA")},
                     {"HR_SAIDA", hora},
                     {"TIPO_FRETE", texto(cab, "TIPO_FRETE")},
                     {"QTD_VOLUM", m("QTD_VOLUM")},
                     {"NUM_VOLUM", texto(cab, "NUM_VOLUM")},
                     {"ESPECIE", texto(cab, "ESPECIE")},
                     {"MARCA", texto(cab, "MARCA")},
                     {"PES_LIQUID", m("PES_LIQUID")},
                     {"PES_BRUTO", m("PES_BRUTO")},
                     {"ID_END_CMPL", endereco > 0 ? QVariant(endereco) : QVariant()}});
            // The series lock makes a second station wait, so a number recorded meanwhile is seen here.
            const QVariant outro =
                le(QStringLiteral("select first 1 ID_NFVENDA from TB_NFVENDA where NF_NUMERO = :N "
                                  "and NF_SERIE = :S and NF_MODELO = :M and ID_NFVENDA <> :ID"),
                   {{"N", numero}, {"S", serie}, {"M", modelo}, {"ID", idNotaPropria}});
            // Only a new document is stopped by another row with the same number, series and
            // model; an alteration goes on with the number it has.
            if (outro.isValid() && nova)
                throw TFalhaEtapaCompra{
                    QStringLiteral(
                        "O número da nota foi utilizado por outro usuário.\rTente gravar novamente."),
                    QString()};
            t.releaseSavepoint(QStringLiteral("NOTA_PROPRIA"));
            // Brings the header in line with the number really used. If it showed 118 and the
            // series gave 120, the header now holds 120.
            if (nova && numero != inteiro(cab, "NF_NUMERO")) {
                cab.edit();
                cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(numero);
                cab.post();
            }
            break;
        } catch (const DbError &e) {
            // Passes 0 to 29 may repeat and pass 30 rethrows, which makes 31 executions and 15
            // seconds of waiting at most. An error that is not a lock conflict leaves at once.
            if (!ehDeadlock(e) || tentativa >= 30)
                throw;
            t.rollbackToSavepoint(QStringLiteral("NOTA_PROPRIA"));
            platform::sleepFor(std::chrono::milliseconds(500));
        }
    }
    if (!nova && idClienteNotaPropria > 0)
        executa(
            QStringLiteral("update TB_NFVENDA set ID_CLIENTE = :ID_CLIENTE where ID_NFVENDA = :ID_NFVENDA"),
            {{"ID_CLIENTE", idClienteNotaPropria}, {"ID_NFVENDA", idNotaPropria}});
}

// The pending NF-e row of an NF-e series (once per document): its emission is the issue date at the server's
// time, or the entry date and time when these come earlier.
void TGravacaoNFCompra::Impl::gravaNFeNotaPropria()
{
    if (!notaPropria || idNotaPropria <= 0)
        return;
    const QString serie = texto(cab, "NF_SERIE").trimmed(), modelo = texto(cab, "NF_MODELO").trimmed();
    // Assigned before the check for an existing row, so serieNFe is also set when the document
    // already has its NF-e row and nothing is inserted.
    serieNFe = shared::ExisteSerieNFeAtiva(serie, modelo);
    if (!serieNFe ||
        le(QStringLiteral("select first 1 ID_NFVENDA from TB_NFE where TIPO = '0' and ID_NFVENDA = :ID"),
           {{"ID", idNotaPropria}})
            .isValid())
        return;
    // Uses the database server's clock, so the emission time does not depend on the station's.
    const QTime horaServidor =
        le(QStringLiteral("select cast(current_time as time) from RDB$DATABASE"), {}).toTime();
    const QDate emissao = data(cab, "DT_EMISSAO"), entrada = data(cab, "DT_ENTRADA");
    const QTime horaEntrada = campos::hora(cab, "HR_ENTRADA");
    QDate dia = emissao;
    QVariant hora;
    if (entrada.isValid() && horaEntrada.isValid()) {
        // With issue on the 10th and server time 14:00, an entry on the 10th at 09:00 is earlier
        // and supplies both date and time; an entry on the 11th at 08:00 is later, so the 10th at
        // 14:00 is kept. If the entry date or time is invalid, this is skipped and HR_EMISSAO
        // stays NULL.
        if (QDateTime(entrada, horaEntrada) >= QDateTime(emissao, horaServidor)) {
            hora = horaServidor;
        } else {
            dia = entrada;
            hora = horaEntrada;
        }
    }
    bool numeroOk = false;
    int ambiente =
        shared::LeParametro(t.connection(), QStringLiteral("NFE-AMBIENTE")).trimmed().toInt(&numeroOk);
    // A missing or non-numeric parameter leaves toInt unsuccessful, and 2 is used.
    if (!numeroOk)
        ambiente = 2;
    executa(QStringLiteral(
                "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, ID_NFCOMPRA, EMISSAO, TIPO, AMBIENTE, "
                "HR_EMISSAO) values (next value for GEN_TB_NFE_ID, :ID_NFVENDA, :ID_NFCOMPRA, :EMISSAO, "
                "'0', :AMBIENTE, :HR_EMISSAO)"),
            {{"ID_NFVENDA", idNotaPropria},
             {"ID_NFCOMPRA", id},
             {"EMISSAO", dia},
             {"AMBIENTE", QString::number(ambiente).left(1)},
             {"HR_EMISSAO", hora}},
            QStringLiteral("Erro na gravação da tabela de NFe."));
}

// The complement link and the information to the tax authority of the entry document.
void TGravacaoNFCompra::Impl::gravaComplementoNotaPropria()
{
    if (!notaPropria)
        return;
    const auto &adic = cab.fieldByName(QStringLiteral("INFFISCO_INF_ADIC"));
    const int finalidade = inteiro(cab, "FINALIDADE");
    // Skips only when the text is NULL and FINALIDADE is 0. An empty but non-NULL text still
    // writes the complement row.
    if (adic.isNull() && finalidade == 0)
        return;
    // A stored key makes the statement below update its row; a freshly generated one makes it
    // insert.
    int idCompl = inteiro(cab, "INFFISCO_ID_NFCCOMPL");
    if (idCompl <= 0)
        idCompl = shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_NFCOMPRA_COMPL_ID"), 1);
    // This sale comes from the header and is not the entry document in idNotaPropria. Without it
    // both ID_NFVENDA and FINALIDADE are NULL; with it, a FINALIDADE of 0 is stored as "3".
    const int idVendaAjuste = inteiro(cab, "INFFISCO_ID_NFVENDA");
    executa(QStringLiteral(
                "update or insert into TB_NFCOMPRA_COMPL (ID_NFCCOMPL, ID_NFCOMPRA, ID_NFVENDA, FINALIDADE) "
                "values (:ID_NFCCOMPL, :ID_NFCOMPRA, :ID_NFVENDA, :FINALIDADE) matching (ID_NFCCOMPL)"),
            {{"ID_NFCCOMPL", idCompl},
             {"ID_NFCOMPRA", id},
             {"ID_NFVENDA", idVendaAjuste > 0 ? QVariant(idVendaAjuste) : QVariant()},
             {"FINALIDADE",
              idVendaAjuste > 0 ? QVariant(QString::number(finalidade ? finalidade : 3)) : QVariant()}});
    // From here on this local hides the helper texto(cab, ...), so header texts must be read above
    // this line.
    const QString texto = adic.asString();
    if (texto.isEmpty())
        return;
    const int idFisco = inteiro(cab, "INFFISCO_ID_NFEFISCO");
    // ID_DOC receives the purchase's key, not the sale row's. A known ID_INFFISCO rewrites that
    // row; otherwise a row is inserted without naming a key.
    if (idFisco > 0)
        executa(QStringLiteral(
                    "update or insert into TB_NFE_INFFISCO (ID_INFFISCO, TIPO_DOCTO, ID_DOC, INF_ADIC) "
                    "values (:ID, 'E', :DOC, :INF) matching (ID_INFFISCO)"),
                {{"ID", idFisco}, {"DOC", id}, {"INF", texto}});
    else
        executa(QStringLiteral(
                    "insert into TB_NFE_INFFISCO (TIPO_DOCTO, ID_DOC, INF_ADIC) values ('E', :DOC, :INF)"),
                {{"DOC", id}, {"INF", texto}});
}

} // namespace tavil::backoffice::purchase_save
