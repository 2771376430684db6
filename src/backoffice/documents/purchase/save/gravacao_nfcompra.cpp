/*
 * Runs the checks and questions of a purchase and then records it in one transaction.
 * FinalizaNFCompra puts the answers into its own copy of the context and hands it to
 * TGravacaoNFCompra, whose Grava builds an Impl around the open transaction and calls its steps in
 * a fixed order. The steps share the purchase's id, the header dataset and the transaction, and
 * they signal failure by throwing, so one place in Grava undoes all the work. Receipts, printing
 * and the result messages come after the transaction has ended.
 */
#include "backoffice/documents/purchase/save/gravacao_nfcompra_impl.h"

#include "backoffice/documents/purchase/save/centros_custos_nfcompra.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "platform/db/param.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::purchase_save {

using namespace campos;

// The widths are minimums, not limits: instalment 1 gives "01", while instalment 100 is written
// with its three digits and makes the text one character longer.
QString DocumentoParcelaCompra(int numero, int parcela)
{
    return QStringLiteral("%1-%2").arg(numero, 9, 10, QLatin1Char('0')).arg(parcela, 2, 10, QLatin1Char('0'));
}

QString HistoricoCompra(int numero, const QString &serie, const QString &modelo)
{
    // Series and model are filled in by a single arg call, so a "%3" inside the series text would
    // be kept as typed and not taken for the model's place.
    return QStringLiteral("Compra NF %1/%2/%3").arg(numero, 9, 10, QLatin1Char('0')).arg(serie.trimmed(), modelo.trimmed());
}

namespace {

// Binds one value by the type its QVariant holds, so callers choose the database type through the
// C++ type they put in the list. A number 0 stays 0; a caller that wants null for it must pass an
// empty QVariant, as nulo0 does in gravaCabecalho.
void liga(Query &q, const TValor &v)
{
    auto &p = q.param(QString::fromLatin1(v.first));
    const QVariant &x = v.second;
    if (!x.isValid() || x.isNull()) {
        // An invalid QVariant has no type to go by, so it is handled before the type tests.
        p.setNull();
    } else if (x.canConvert<Currency>() && x.userType() == qMetaTypeId<Currency>()) {
        p.setCurrency(x.value<Currency>());
    } else if (x.userType() == QMetaType::QDate) {
        p.setDate(x.toDate());
    } else if (x.userType() == QMetaType::QTime) {
        p.setTime(x.toTime());
    } else if (x.userType() == QMetaType::Int || x.userType() == QMetaType::LongLong) {
        p.setInteger(x.toLongLong());
    } else {
        // Types not listed above travel as text, and empty text becomes null. A vehicle plate of
        // blanks, trimmed by gravaTransportador, is therefore stored as null and not as an empty
        // string.
        const QString s = x.toString();
        if (s.isEmpty())
            p.setNull();
        else
            p.setString(s);
    }
}

} // namespace

// Runs one statement in the save's transaction. With a message, a database error becomes a
// TFalhaEtapaCompra holding that message for the user and the database's text for the audit.
// Without one the DbError passes unchanged, which gravaCabecalho depends on to recognise a
// deadlock.
void TGravacaoNFCompra::Impl::executa(const QString &sql, std::initializer_list<TValor> valores,
                                      const QString &mensagem)
{
    try {
        Query q(t.connection(), sql, &t);
        for (const auto &v : valores)
            liga(q, v);
        q.execute();
    } catch (const DbError &e) {
        if (mensagem.isEmpty())
            throw;
        throw TFalhaEtapaCompra{mensagem, e.message()};
    }
}

// Gives the first field of the first row, read inside the transaction and so including rows this
// save has already written. No row and a null field both give an invalid QVariant; a caller cannot
// tell them apart.
QVariant TGravacaoNFCompra::Impl::le(const QString &sql, std::initializer_list<TValor> valores)
{
    Query q(t.connection(), sql, &t);
    for (const auto &v : valores)
        liga(q, v);
    q.open();
    return q.eof() || q.field(0).isNull() ? QVariant() : q.field(0).asVariant();
}

// Collects the first column of the whole result in the query's order; no rows give an empty
// vector.
std::vector<int> TGravacaoNFCompra::Impl::ids(const QString &sql, std::initializer_list<TValor> valores)
{
    Query q(t.connection(), sql, &t);
    for (const auto &v : valores)
        liga(q, v);
    std::vector<int> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(int(q.field(0).asInteger()));
    return r;
}

void TGravacaoNFCompra::Impl::confereChaveE2(int idIdentificador)
{
    // The first verdict for an identifier is kept for the whole save. Without the count test, a
    // second call could check rows the save has changed in the meantime and replace the answer
    // regravaChavesE2 relies on. Identifiers of 0 or less are ignored.
    if (idIdentificador > 0 && !chavesE2.count(idIdentificador))
        chavesE2[idIdentificador] = shared::TrataChavePAFNaTransacao(t.connection(), t, QStringLiteral("E2"),
                                                                     idIdentificador, shared::kModoConfere);
}

// Writes the E2 key again just for identifiers that passed confereChaveE2; one that failed is not
// given a new key here. Grava calls this after the other writing steps, so that the keys are
// computed over the rows as they will be committed.
void TGravacaoNFCompra::Impl::regravaChavesE2()
{
    for (const auto &[ident, valida] : chavesE2)
        if (valida)
            shared::TrataChavePAFNaTransacao(t.connection(), t, QStringLiteral("E2"), ident, shared::kModoGrava);
}

// One statement serves both a new purchase and an alteration, since it matches on ID_NFCOMPRA.
// Columns outside the list keep their stored values on an alteration, while STATUS is set to 'E'
// on each save.
void TGravacaoNFCompra::Impl::gravaCabecalho()
{
    // Turns 0 into null for optional references such as the payment form. ID_FORNEC, NF_NUMERO and
    // CODIGO_BASE do not go through it, so a 0 there is stored as 0.
    const auto nulo0 = [&](const char *c) { return inteiro(cab, c) ? QVariant(inteiro(cab, c)) : QVariant(); };
    const QString indPres = texto(cab, "IND_PRES").left(1);
    // The emptiness test is needed because contains answers true for an empty string. IND_PRES "2"
    // with a blank IND_INTERMED stores "0" and no ID_INTERMED; IND_PRES "0" stores null for both.
    // ID_INTERMED is kept only when the indicator is "1".
    const bool intermed = QStringLiteral("1239").contains(indPres) && !indPres.isEmpty();
    QString indIntermed = texto(cab, "IND_INTERMED").left(1);
    if (intermed && indIntermed.isEmpty())
        indIntermed = QStringLiteral("0");
    QString desoneracao = texto(cab, "SUBTRAI_ICMS_DESON");
    if (desoneracao.isEmpty())
        desoneracao = QStringLiteral("S");
    // The namespace must be spelled out: inside its own initializer the new variable already hides
    // the function of the same name.
    const QTime hora = campos::hora(cab, "HR_ENTRADA");
    // Three parameters are shorter than their columns: PES_LIQUID, QTD_VOLUM and NUM_VOLUM feed
    // PES_LIQUIDO, QTD_VOLUME and NUM_VOLUME. The names in the value list must match the
    // parameters, not the columns.
    const QString sql = QStringLiteral(
        "update or insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_COMPRADOR, ID_FORNEC, NF_NUMERO, ID_NATOPE, "
        "ID_FMAPGTO, ID_PARCELA, CODIGO_BASE, CODIGO_BASE_IPI, NF_SERIE, NF_MODELO, TIPO_FRETE, PROD_REV, "
        "DT_EMISSAO, DT_ENTRADA, HR_ENTRADA, VLR_BC_FRETE, VLR_BC_SEGURO, VLR_BC_DESPESA, PES_LIQUIDO, PES_BRUTO, "
        "QTD_VOLUME, MARCA, NUM_VOLUME, ESPECIE, IMPORTADO_XML, UF_ENDERECO_ENTREGA, ENDERECO_ENTREGA, STATUS, "
        "SUBTRAI_ICMS_DESON, NFE_ORIGEM, INF_COMP_FIXA, INF_COMP_EDIT, IND_PRES, IND_INTERMED, ID_INTERMED) "
        "values (:ID_NFCOMPRA, :ID_COMPRADOR, :ID_FORNEC, :NF_NUMERO, :ID_NATOPE, :ID_FMAPGTO, :ID_PARCELA, "
        ":CODIGO_BASE, :CODIGO_BASE_IPI, :NF_SERIE, :NF_MODELO, :TIPO_FRETE, :PROD_REV, :DT_EMISSAO, "
        ":DT_ENTRADA, :HR_ENTRADA, :VLR_BC_FRETE, :VLR_BC_SEGURO, :VLR_BC_DESPESA, :PES_LIQUID, :PES_BRUTO, "
        ":QTD_VOLUM, :MARCA, :NUM_VOLUM, :ESPECIE, :IMPORTADO_XML, :UF_ENDERECO_ENTREGA, :ENDERECO_ENTREGA, "
        "'E', :SUBTRAI_ICMS_DESON, :NFE_ORIGEM, :INF_COMP_FIXA, :INF_COMP_EDIT, :IND_PRES, :IND_INTERMED, "
        ":ID_INTERMED) matching (ID_NFCOMPRA)");
    const auto m = [&](const char *c) { return QVariant::fromValue(moeda(cab, c)); };
    // A deadlock repeats the statement from a savepoint (at most 30 more times).
    for (int tentativa = 0;; ++tentativa) {
        // The savepoint confines a retry to this statement: what gravaNotaPropria wrote earlier in
        // the same transaction survives the partial rollback.
        t.setSavepoint(QStringLiteral("CABECALHO_NFC"));
        try {
            executa(sql, {{"ID_NFCOMPRA", id},
                          {"ID_COMPRADOR", nulo0("ID_COMPRADOR")},
                          {"ID_FORNEC", inteiro(cab, "ID_FORNEC")},
                          {"NF_NUMERO", inteiro(cab, "NF_NUMERO")},
                          {"ID_NATOPE", nulo0("ID_NATOPE")},
                          {"ID_FMAPGTO", nulo0("ID_FMAPGTO")},
                          {"ID_PARCELA", nulo0("ID_PARCELA")},
                          {"CODIGO_BASE", inteiro(cab, "CODIGO_BASE")},
                          {"CODIGO_BASE_IPI", nulo0("CODIGO_BASE_IPI")},
                          {"NF_SERIE", texto(cab, "NF_SERIE")},
                          {"NF_MODELO", texto(cab, "NF_MODELO")},
                          {"TIPO_FRETE", texto(cab, "TIPO_FRETE")},
                          {"PROD_REV", texto(cab, "PROD_REV")},
                          {"DT_EMISSAO", data(cab, "DT_EMISSAO")},
                          {"DT_ENTRADA", data(cab, "DT_ENTRADA")},
                          {"HR_ENTRADA", hora},
                          {"VLR_BC_FRETE", m("VLR_BC_FRETE")},
                          {"VLR_BC_SEGURO", m("VLR_BC_SEGURO")},
                          {"VLR_BC_DESPESA", m("VLR_BC_DESPESA")},
                          {"PES_LIQUID", m("PES_LIQUID")},
                          {"PES_BRUTO", m("PES_BRUTO")},
                          {"QTD_VOLUM", m("QTD_VOLUM")},
                          {"MARCA", texto(cab, "MARCA")},
                          {"NUM_VOLUM", texto(cab, "NUM_VOLUM")},
                          {"ESPECIE", texto(cab, "ESPECIE")},
                          {"IMPORTADO_XML", texto(cab, "IMPORTADO_XML")},
                          {"UF_ENDERECO_ENTREGA", texto(cab, "UF_ENDERECO_ENTREGA")},
                          {"ENDERECO_ENTREGA", texto(cab, "ENDERECO_ENTREGA")},
                          {"SUBTRAI_ICMS_DESON", desoneracao},
                          {"NFE_ORIGEM", texto(cab, "NFE_ORIGEM").trimmed()},
                          {"INF_COMP_FIXA", texto(cab, "INF_COMP_FIXA")},
                          {"INF_COMP_EDIT", texto(cab, "INF_COMP_EDIT")},
                          {"IND_PRES", indPres},
                          {"IND_INTERMED", intermed ? QVariant(indIntermed) : QVariant()},
                          {"ID_INTERMED", intermed && indIntermed == QLatin1String("1") ? nulo0("ID_INTERMED")
                                                                                        : QVariant()}});
            t.releaseSavepoint(QStringLiteral("CABECALHO_NFC"));
            return;
        } catch (const DbError &e) {
            // Only an error whose text contains "DEADLOCK" is retried. The counter starts at 0, so
            // the failure of run 31 (tentativa 30) is thrown on and ends the save, as any other
            // error does at once.
            if (!e.message().toUpper().contains(QLatin1String("DEADLOCK")) || tentativa >= 30)
                throw;
            t.rollbackToSavepoint(QStringLiteral("CABECALHO_NFC"));
        }
    }
}

// The purchase's complement lines (TB_NFC_CMPL) are written by no road of the purchase; those an earlier
// installation stored are kept, since the entry document's DANFE still prints them.
void TGravacaoNFCompra::Impl::gravaTransportador()
{
    // Deleting first lets one path cover all cases: an alteration that drops the carrier ends with
    // no row, one that changes it ends with a single new row, and for a new purchase the delete
    // finds nothing.
    executa(QStringLiteral("delete from TB_NFC_TRANSPORTADOR where ID_NFCOMPRA = :ID"), {{"ID", id}});
    if (g.m_contexto.idTransportadora < 1)
        return;
    executa(QStringLiteral("insert into TB_NFC_TRANSPORTADOR (ID_NFCOMPRA, ID_FORNEC, PLA_VEICULO, UF_VEICULO, ANTT) "
                           "values (:ID, :T, :PLACA, :UF, :ANTT)"),
            {{"ID", id},
             {"T", g.m_contexto.idTransportadora},
             {"PLACA", texto(cab, "PLA_VEICULO").trimmed()},
             {"UF", texto(cab, "UF_VEICULO").trimmed()},
             {"ANTT", texto(cab, "ANTT").trimmed()}},
            QStringLiteral("Erro na gravação da tabela de Compras (Transportador)"));
}

void TGravacaoNFCompra::Impl::gravaCentrosCustos()
{
    executa(QStringLiteral("delete from TB_NFC_CENTROCUSTOS where ID_NFCOMPRA = :ID"), {{"ID", id}});
    const int plano = g.m_contexto.idPlanoContas;
    const auto rateio = RecalculaRateio(t.connection(), g.m_dados, plano, &t);
    // The old rows are already gone here, so a purchase without an apportionment is left with no
    // cost centre rows.
    if (!rateio)
        return;
    for (const auto &l : *rateio) {
        if (l.idCC < 1)
            continue;
        // A line without its own chart account takes the purchase's: idCtaPla 0 with plan 12
        // stores 12, while idCtaPla 7 stores 7.
        executa(QStringLiteral("insert into TB_NFC_CENTROCUSTOS (ID_NFCOMPRA, ID_CC, PERCENTUAL, VALOR, ID_CTAPLA) "
                               "values (:ID, :CC, :P, :V, :PL)"),
                {{"ID", id},
                 {"CC", l.idCC},
                 {"P", QVariant::fromValue(l.percentual)},
                 {"V", QVariant::fromValue(l.valor)},
                 {"PL", l.idCtaPla >= 1 ? l.idCtaPla : plano}},
                QStringLiteral("Erro na gravação da tabela de centro de custos."));
    }
}

void TGravacaoNFCompra::Impl::gravaDevolucoesFinanceiras()
{
    // Restricted to a new purchase, because running it again on an alteration would post the same
    // returns twice. The credits it collects are offered as receipts once the commit has
    // succeeded.
    if (!nova || g.m_contexto.devolucoesFinanceiras.empty())
        return;
    const QString falha = GravaDevolucoesFinanceiras(t, g.m_contexto.devolucoesFinanceiras, &creditosDevolucao);
    // The empty database text makes Grava use the step's own message as the last error too.
    if (!falha.isEmpty())
        throw TFalhaEtapaCompra{falha, QString()};
}

void TGravacaoNFCompra::Impl::gravaConsignado()
{
    // As with the returns, an alteration must not close the consignment a second time.
    if (!nova || g.m_contexto.consignado.idNFVenda <= 0)
        return;
    const TResultadoConsignado r =
        GravaControlesConsignado(t, g.m_contexto.consignado, id, cab.fieldByName(QStringLiteral("DT_ENTRADA")).asDateTime());
    if (!r.falha.isEmpty())
        throw TFalhaEtapaCompra{r.falha, QString()};
}

void TGravacaoNFCompra::Impl::gravaProdutorRural()
{
    if (!nova)
        executa(QStringLiteral("delete from TB_NFC_PROD_RURAL where ID_NFCOMPRA = :ID"), {{"ID", id}});
    // A blank producer number means no reference. On an alteration the old row has been deleted by
    // now, so clearing the number in the window removes the reference.
    if (texto(cab, "PR_NF_NUMERO").trimmed().isEmpty())
        return;
    executa(QStringLiteral("insert into TB_NFC_PROD_RURAL (ID_PROD_RURAL, ID_NFCOMPRA, NF_NUMERO, NF_SERIE, "
                           "NF_MODELO, ANO_MES) values (next value for GEN_TB_NFC_PROD_RURAL_ID, :ID, :N, :S, :M, :A)"),
            {{"ID", id},
             {"N", texto(cab, "PR_NF_NUMERO").trimmed()},
             {"S", texto(cab, "PR_NF_SERIE").trimmed()},
             {"M", texto(cab, "PR_NF_MODELO").trimmed()},
             {"A", texto(cab, "PR_ANO_MES").trimmed()}},
            QStringLiteral("Erro na gravação da tabela de produtor rural"));
}

// Keeps references and a pointer, no copies: the datasets, connection, context and observer must
// outlive this object.
TGravacaoNFCompra::TGravacaoNFCompra(TDadosNFCompra &dados, Connection &conexao,
                                     const TContextoGravacaoNFCompra &contexto,
                                     IObservadorGravacaoNFCompra *observador)
    : m_dados(dados), m_conexao(conexao), m_contexto(contexto), m_observador(observador)
{
}

bool TGravacaoNFCompra::Grava()
{
    auto &cab = m_dados.CDSNFCOMPRA();
    auto &itens = m_dados.cdsNFC_Item;
    cab.checkBrowseMode();
    itens.checkBrowseMode();
    m_ultimoErro.clear();

    // A connection lost since the last statement is opened again before the save starts.
    if (!m_conexao.isConnected() || !m_conexao.ping())
        m_conexao.reconnect();

    // These variables carry results out of the block below, because Impl and the transaction no
    // longer exist when the messages and dialogs run.
    QString mensagem;
    bool ok = false;
    bool conexaoPerdida = false;
    bool notaPropriaNFe = false, notaPropriaFormulario = false;
    int idGravado = 0;
    m_idNotaPropria = 0;
    std::vector<TCreditoDevolucao> creditos;
    // The steps' messages wait for the end of the transaction (after a rollback only warnings and errors:
    // the notices of undone postings would tell what no longer exists).
    shared::TMensagensAdiadas mensagensGravacao;
    {
        // The inner block ends the transaction before anything is shown, so no open dialog holds
        // it, and before the reconnection that may follow a failure.
        Transaction t(m_conexao, platform::db::TransactionOptions::readWrite());
        Impl im{*this, t, cab, itens};
        im.nova = m_dados.estado.Tag == 0;
        try {
            im.etapa(TEtapaGravacaoNFCompra::Inicio);
            // The new id stays in Impl until the commit has succeeded; the dataset receives it
            // afterwards, so a failed save does not leave the window with the id of a purchase
            // that was never stored.
            im.id = im.nova ? shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_NFCOMPRA_ID"), 1)
                            : inteiro(cab, "ID_NFCOMPRA");
            // Whatever an alteration needs from the stored header has to be read at this point,
            // since gravaCabecalho overwrites it.
            if (!im.nova)
                im.leGravada();
            // Has to come before gravaCabecalho: NF_NUMERO may be changed for the store's own
            // document, and the header stores the number found in the dataset.
            im.preparaNotaPropria();
            im.gravaNotaPropria();
            im.gravaCabecalho();
            im.gravaNFeNotaPropria();
            im.gravaTransportador();
            im.gravaCentrosCustos();
            im.gravaProdutorRural();
            im.etapa(TEtapaGravacaoNFCompra::Cabecalho);
            im.gravaItens();
            im.gravaDevolucoesFinanceiras();
            im.gravaConsignado();
            im.gravaFinanceiro();
            im.gravaFretes();
            im.gravaVinculosManuais();
            im.etapa(TEtapaGravacaoNFCompra::Financeiro);
            if (!im.nova)
                im.auditaSerieModelo();
            im.gravaComplementoNotaPropria();
            im.regravaChavesE2();
            im.etapa(TEtapaGravacaoNFCompra::Confirmacao);
            t.commit();
            // Set after the commit returns, so a commit that throws still takes the rollback path
            // below.
            ok = true;
            idGravado = im.id;
            m_idNotaPropria = im.notaPropria ? im.idNotaPropria : 0;
            notaPropriaNFe = im.notaPropria && im.serieNFe;
            notaPropriaFormulario = im.notaPropria && !im.serieNFe;
            creditos = std::move(im.creditosDevolucao);
            // The window's entries as posted now.
            for (auto &e : im.locais->produtoLocais)
                e->qtdMovimentada = e->qtdMovimentar;
            // The list reaches the window only after the commit. Each entry now has qtdMovimentada
            // equal to qtdMovimentar: one with 5 to move is marked as 5 moved, which is the
            // starting point for a later alteration.
            m_dados.prodLocaisDoc().produtoLocais = std::move(im.locais->produtoLocais);
        } catch (const TFalhaEtapaCompra &f) {
            mensagem = f.mensagem;
            m_ultimoErro = f.erroBanco.isEmpty() ? f.mensagem : f.erroBanco;
        } catch (const DbError &e) {
            m_ultimoErro = e.message();
            conexaoPerdida = e.isLostConnection();
        } catch (const std::exception &e) {
            // Catches what is neither a step failure nor a database error, such as a standard
            // exception thrown by the observer. No step message is set, so just the general
            // failure report is shown.
            m_ultimoErro = QString::fromUtf8(e.what());
        }
        if (!ok) {
            try {
                if (t.isActive())
                    t.rollback();
            } catch (const DbError &) {
                // A lost connection: the server rolled the work back itself.
            }
            // A new entry document gives its series' number back: the window shows the number as typed.
            if (im.nova && im.notaPropria && inteiro(cab, "NF_NUMERO") != im.numeroOriginal) {
                cab.edit();
                cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(im.numeroOriginal);
                cab.post();
            }
        }
    }
    mensagensGravacao.Mostra(!ok);
    itens.first();
    if (ok) {
        m_idNFCompra = idGravado;
        // The items as stored: ids and numbers of the rows written.
        cab.edit();
        cab.fieldByName(QStringLiteral("ID_NFCOMPRA")).setAsInteger(idGravado);
        cab.post();
        // Any value but 0 makes the next Grava an alteration. Together with the id stored just
        // above, this keeps a second press from inserting the purchase again.
        m_dados.estado.Tag = 2;
        OfereceRecibosCredito(creditos, m_contexto.nomeFornecedor);
        if (m_contexto.aposConfirmacao)
            m_contexto.aposConfirmacao();
        // An entry NF-e goes to its issuing dialog; a printed-form entry document is printed on its form
        // (the store's own purchase invoice of that number, asked before a second print).
        if (notaPropriaNFe) {
            shared::RegistraUsoRecurso(6, int(shared::trec110_Emissao_NFEntrada_Compras));
            // The integrity text the NF-e about to be generated carries in its complementary information.
            sale_save::AtualizaTextoIntegridadeNFe(m_conexao);
            // the caller's step, else the NF-e dialog the program installs
            const auto &apos = m_contexto.aposNotaPropriaNFe
                                   ? m_contexto.aposNotaPropriaNFe
                                   : sale_save::EtapasAposGravacaoNFVenda().dialogoNFeEntrada;
            // With neither a caller's step nor an installed dialog, control falls through to the
            // plain success message; the printed-form branch is skipped because the two flags
            // exclude each other.
            if (apos) {
                apos(m_idNotaPropria, inteiro(cab, "NF_NUMERO"));
                return true;
            }
        }
        if (notaPropriaFormulario) {
            if (const auto &imprime = sale_save::EtapasAposGravacaoNFVenda().imprimeNotaFiscal) {
                imprime(inteiro(cab, "NF_NUMERO"), texto(cab, "NF_SERIE"), texto(cab, "NF_MODELO"), true,
                        true);
                return true;
            }
        }
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
        return true;
    }
    // The flag is set only for a DbError. A step failure built by executa has lost that detail, so
    // the connection itself is asked as well. Reconnecting comes before RelataFalhaGravacao, which
    // is given this connection; if it fails, the original error is still reported.
    if (conexaoPerdida || !m_conexao.isConnected() || !m_conexao.ping()) {
        try {
            m_conexao.reconnect();
        } catch (const DbError &) {
        }
    }
    // A failed step shows its own message first and the general report second; other failures show
    // just the report.
    if (!mensagem.isEmpty())
        shared::MostraMensagem(mensagem, MessageKind::Information);
    shared::RelataFalhaGravacao(m_conexao, m_ultimoErro, m_contexto.versaoPrograma, qint16(m_contexto.idFuncionario));
    return false;
}

TResultadoConferenciaNFCompra FinalizaNFCompra(TDadosNFCompra &dados, Connection &conexao,
                                               const TContextoGravacaoNFCompra &contexto,
                                               IObservadorGravacaoNFCompra *observador)
{
    TResultadoConferenciaNFCompra r =
        ConfereNFCompra(dados, conexao, contexto, shared::financeiro::DataServidor(conexao));
    // An empty message means the user stopped at a question, so nothing more is shown. The result
    // goes back with the control to focus and any request to rebuild the instalments.
    if (!r.ok) {
        if (!r.mensagem.isEmpty())
            shared::MostraMensagem(r.mensagem, r.tipo);
        return r;
    }
    // The caller's context is read-only, so the answers go into a copy. It is declared before the
    // writer, which holds a reference to it until Grava returns.
    TContextoGravacaoNFCompra ctx = contexto;
    // a customer's return: its questions and the payments dialog before the transaction
    TOpcoesDevolucaoFinanceira devolucao;
    devolucao.cfop = dados.estado.EditCFOP;
    devolucao.consignado = dados.estado.bConsignado;
    devolucao.iNFDevolvida = dados.estado.iNFDevolvida;
    devolucao.idClientePadrao = dados.estado.iid_cliente;
    devolucao.valorNota = dados.CDSNFCOMPRA().fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency();
    devolucao.apresentaPagamentos = contexto.apresentaPagamentosDevolucao;
    // Decided before the transaction starts, since it may wait for the user; the writer later only
    // carries out these decisions.
    ctx.devolucoesFinanceiras = DecideDevolucoesFinanceiras(dados, conexao, devolucao);
    const QString cashback = AvisoCashbackDevolucao(dados, conexao);
    if (!cashback.isEmpty())
        shared::MostraMensagem(cashback, MessageKind::Information);
    ctx.serieVenda = r.serieVenda;
    ctx.idCliente = r.idCliente;
    // A new purchase (Tag 0) recomputes costs whatever the checks answered, while an alteration
    // follows the answer: Tag 1 with "no" gives false. The freight cost is spread only for Tag 1,
    // and only on a yes.
    ctx.atualizaCusto = dados.estado.Tag == 0 || r.atualizaCusto;
    ctx.atualizaCustoFrete = dados.estado.Tag == 1 && r.atualizaCustoFrete;
    TGravacaoNFCompra g(dados, conexao, ctx, observador);
    // From here ok tells whether the purchase was recorded, no longer whether the checks passed.
    // Grava has already shown its own messages.
    r.ok = g.Grava();
    return r;
}

} // namespace tavil::backoffice::purchase_save
