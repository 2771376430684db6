/*
 * Turns a bank or notary return file into rows of the receiving list. ImportaRetornoBancario
 * recognises the layout, has the file parsed completely, asks about a digest recorded before, and
 * only then hands the parsed data to importaBanco or importaCartorio. Both add titles through
 * IncluiDocumentoRecebimento and fill a TResultadoImportacao, whose arquivo is set only when a
 * title entered the list. The context is shared state: it supplies the connection and carries
 * flags that are set around the calls. The bank path writes no table here, while the notary path
 * updates the boletos' protest columns in one transaction.
 */
#include "backoffice/finance/receivables/retorno/importacao_retorno.h"

#include <QFileInfo>

#include "platform/db/query.h"
#include "platform/db/query_pool.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::retorno {

using contas::TInclusao;
using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

const QString kContinuar = QStringLiteral("Deseja continuar importando o arquivo?");

// True only for an explicit Yes; whatever else the box answers counts as No, so callers take the
// cautious branch by default.
bool perguntaSim(const QString &texto)
{
    return shared::CaixaMensagem(texto, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

// The date comes from the database server's clock, so the name of a rejected list does not depend
// on the workstation's. rdb$database holds exactly one row, which is why the field is read without
// testing eof.
QDate dataServidor(Connection &c)
{
    Query q(c, QStringLiteral("select current_date from rdb$database"));
    q.open();
    return q.field(0).asDate();
}

// Going through a number drops leading zeros: "00123" becomes "123" and "0000" becomes "0". Text
// that is not an integer, such as "12-X" or an empty field, comes back merely trimmed, so an empty
// input stays empty and DescricaoContaBancaria can test for it.
QString inteiroSemZeros(const QString &texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : texto.trimmed();
}

// Answers true only for Incluida; every other outcome of the look-up makes adicionaTitulos ask
// whether to go on.
bool inclui(contas::TListaRecebimento &lista, contas::TContextoRecebimento &ctx, const TTituloRetorno &t)
{
    // The flag describes this one title, so it is set just before the look-up and cleared right
    // after it; left set, it would still hold when the context is next used for another title.
    ctx.aBB = t.bancoBrasil;
    const TInclusao r = contas::IncluiDocumentoRecebimento(lista, ctx, t.documento, t.nossoNumero, t.valor, false,
                                                           Currency(), t.dataPagamento);
    ctx.aBB = false;
    return r == TInclusao::Incluida;
}

// The titles of a bank file added in order with the bank's questions; answers how many entered the list.
int adicionaTitulos(contas::TListaRecebimento &lista, contas::TContextoRecebimento &ctx,
                    const TRetornoBanco &r, TResultadoImportacao &res)
{
    // One entry per title, in file order: the document and whether the title carries a nosso
    // número. The object built from them is a named local, so it lives until the loop below has
    // finished; a temporary would be destroyed before the first title is added.
    std::vector<std::pair<QString, bool>> documentos;
    documentos.reserve(r.titulos.size());
    for (const TTituloRetorno &t : r.titulos)
        documentos.emplace_back(t.documento, !t.nossoNumero.trimmed().isEmpty());
    const contas::TLeituraDocumentos lidos(ctx, documentos);
    int incluidos = 0;
    // A title that fails does not undo the earlier ones. With titles of 100, 50 and 70 where the
    // second is not found, Yes goes on and ends with 2 titles and 170 received; No stops with 1
    // title and 100, and the third is never tried.
    for (const TTituloRetorno &t : r.titulos) {
        if (inclui(lista, ctx, t)) {
            res.recebido += t.valor;
            ++incluidos;
            continue;
        }
        const QString pergunta =
            r.perguntaItau ? QStringLiteral("Não foi possível importar a linha %1.\rNúmero do documento pesquisado: "
                                            "\"%2\".\r\r")
                                     .arg(t.linha)
                                     .arg(t.documento) +
                                 kContinuar
                           : kContinuar;
        if (!perguntaSim(pergunta)) {
            // A No ends this file in either case; only files marked recusaEncerra also clear
            // continuar, which tells the caller that the refusal reaches beyond this file.
            if (r.recusaEncerra)
                res.continuar = false;
            break;
        }
    }
    return incluidos;
}

// Runs after the titles are in the list, so a failure here is shown and swallowed: the import
// result stands and arquivoRejeitados stays empty. The server date is read inside the try, so a
// runtime_error from that query is handled the same way.
void gravaRejeitados(Connection &c, const TRetornoBanco &r, const TOpcoesImportacao &op, TResultadoImportacao &res)
{
    if (r.rejeitados.isEmpty())
        return;
    try {
        res.arquivoRejeitados =
            GravaRelatorioTexto(op.pastaRelatorios, NomeArquivoRejeitados(r.nomeBanco, dataServidor(c)), r.rejeitados);
    } catch (const std::runtime_error &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
        return;
    }
    // Reached only once the list has been written; without an opener the path is still in the
    // result.
    if (op.abre)
        op.abre(res.arquivoRejeitados);
}

// Works on a copy of the parsed file, because the chosen date and the account's description
// replace values in it. The order matters: dates are settled before any title is added, and the
// summary needs the number that entered.
TResultadoImportacao importaBanco(contas::TListaRecebimento &lista, contas::TContextoRecebimento &ctx,
                                  const TRetornoBanco &lido, const TOpcoesImportacao &op)
{
    Connection &c = *ctx.conexao;
    TRetornoBanco r = lido;
    TResultadoImportacao res;
    if (r.perguntaData) {
        // No callback counts as giving up, like nullopt. The result returned then still has lido
        // false, and the list is untouched.
        const auto escolha = op.escolheData ? op.escolheData() : std::optional<TDataEscolhida>();
        if (!escolha)
            return res;
        // Every title gets its date as ddmmyyyy text: either its own file date or the typed one,
        // so 5 March becomes "0503" followed by the year.
        for (TTituloRetorno &t : r.titulos)
            t.dataPagamento = escolha->doArquivo ? t.dataArquivo : escolha->data.toString(QStringLiteral("ddMMyyyy"));
    }
    res.lido = true;
    // The form read from the file is passed as the fallback, so an account that is not registered
    // keeps it.
    if (!r.agencia.isEmpty())
        r.formaPagamento = DescricaoContaBancaria(c, r.formaPagamento, r.agencia, r.conta);
    if (!r.formaPagamento.isEmpty())
        res.formaPagamento = r.formaPagamento;
    res.historico = r.historico;
    const int incluidos = adicionaTitulos(lista, ctx, r, res);
    res.resumo = ResumoRetorno(r, incluidos);
    // Only the bank code and file date are known here; the empty name, size and digest are filled
    // in by ImportaRetornoBancario.
    if (incluidos > 0)
        res.arquivo = contas::TRetornoImportado{QString(), 0, QString(), r.banco.trimmed(), r.dataArquivo};
    gravaRejeitados(c, r, op, res);
    return res;
}

// An id of 0 means that no boleto was found; importaCartorio tests it before warning and before
// storing.
struct TContaBoleto
{
    int id = 0;
    QString documento;
};

// Compares only the last characters of the stored number, as many as the file's number has: "2345"
// finds a stored "00012345". Several boletos may share an ending, and the lowest ID_CTAREC is then
// taken.
TContaBoleto contaDoProtesto(Connection &c, const QString &nossoNumero)
{
    if (nossoNumero.isEmpty())
        return {};
    Query q(c, QStringLiteral("select first 1 R.ID_CTAREC, R.DOCUMENTO from TB_CTAREC_BOLETO B join "
                              "TB_CONTA_RECEBER R on R.ID_CTAREC = B.ID_CTAREC where right(B.NOSSO_NUM, :L) = :N "
                              "order by R.ID_CTAREC"));
    q.param(QStringLiteral("L")).setInteger(int(nossoNumero.size()));
    q.param(QStringLiteral("N")).setString(nossoNumero);
    q.open();
    if (q.eof())
        return {};
    return {q.field(0).asInteger(), q.field(1).asString()};
}

// Refuses the whole file, with lido false, when its presenter code differs from the configured
// parameter. Otherwise it makes two passes: the lines are matched and the paid ones added to the
// list, then the protest data of every matched line is stored.
TResultadoImportacao importaCartorio(contas::TListaRecebimento &lista, contas::TContextoRecebimento &ctx,
                                     const TRetornoCartorio &r)
{
    Connection &c = *ctx.conexao;
    TResultadoImportacao res;
    const QString esperado = shared::LeParametro(c, QStringLiteral("CARTORIO_CODIGO_APRESENTANTE")).trimmed();
    if (r.codigoApresentante != esperado) {
        shared::MostraMensagem(kPortadorNaoConfere, MessageKind::Information);
        return res;
    }
    res.lido = true;
    struct TGravacao
    {
        int id;
        TProtestoRetorno p;
    };
    std::vector<TGravacao> gravar;
    for (const TProtestoRetorno &p : r.linhas) {
        const TContaBoleto conta = contaDoProtesto(c, p.nossoNumero);
        // Occurrence "1" is the paid case and the only one that touches the list. Any other sets
        // naoPago, without a warning even when its boleto is unknown.
        if (p.tipoOcorrencia == QLatin1String("1")) {
            if (conta.id == 0)
                shared::MostraMensagem(
                    QStringLiteral("Linha %1: nenhum boleto com o nosso número %2.").arg(p.linha).arg(p.nossoNumero),
                    MessageKind::Warning);
            else if (contas::IncluiDocumentoRecebimento(lista, ctx, conta.documento, QString(), p.valor,
                                                        false, Currency(),
                                                        QString()) == TInclusao::Incluida) {
                res.recebido += p.valor;
                res.arquivo = contas::TRetornoImportado{};
            }
        } else
            res.naoPago = true;
        // Stored whatever the occurrence, and also when the paid title did not enter the list;
        // only a matched boleto is required.
        if (conta.id != 0)
            gravar.push_back({conta.id, p});
    }
    if (gravar.empty())
        return res;
    try {
        // The commit comes after the last row, so the lines are stored together. Rows run in file
        // order: if two lines match the same receivable, the later one's data remains. A failure
        // is reported, but titles already added stay in the list.
        platform::db::Transaction tr(c);
        Query q(c,
                QStringLiteral("update TB_CTAREC_BOLETO set TIPO_OCORRENCIA_CARTORIO = :T, COD_IRREGUL_CARTORIO = "
                               ":C, NUMERO_PROTOCOLO_CARTORIO = :P, DT_PROTOCOLO_CARTORIO = :D where ID_CTAREC = :ID"),
                &tr);
        for (const auto &g : gravar) {
            q.param(QStringLiteral("T")).setString(g.p.tipoOcorrencia);
            q.param(QStringLiteral("C")).setString(g.p.codigoIrregularidade);
            q.param(QStringLiteral("P")).setString(g.p.protocolo);
            q.param(QStringLiteral("D")).setDate(g.p.dataProtocolo);
            q.param(QStringLiteral("ID")).setInteger(g.id);
            q.execute();
        }
        tr.commit();
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados do cartório.\r") +
                                   QString::fromUtf8(e.what()),
                               MessageKind::Error);
    }
    return res;
}

} // namespace

// Answers the first non-blank document among transmitted boletos. The prefix search applies to
// receivables only; group boletos are always compared for equality. With prefixo, "123" finds a
// receivable's "1234" but not a group's.
QString DocumentoDoBoleto(Connection &c, const QString &nossoNumero, bool prefixo)
{
    if (nossoNumero.isEmpty())
        return {};
    platform::db::ReusedQuery q(c, QStringLiteral("select R.DOCUMENTO from TB_CONTA_RECEBER R join TB_CTAREC_BOLETO B on B.ID_CTAREC = "
                              "R.ID_CTAREC where B.INV_TRANSMIT = 'S' and B.NOSSO_NUM %1 "
                              "union all "
                              "select G.DOCUMENTO from TB_CTAREC_AGRUPA G left join TB_CTAREC_AGRUPA_BOLETO GB on "
                              "GB.ID_RECAGRUPA = G.ID_RECAGRUPA where GB.INV_TRANSMIT = 'S' and GB.NOSSO_NUM = :N")
                   .arg(prefixo ? QStringLiteral("starting with :N") : QStringLiteral("= :N")));
    q->param(QStringLiteral("N")).setString(nossoNumero);
    for (q->open(); !q->eof(); q->next())
        if (!q->field(0).asString().trimmed().isEmpty())
            return q->field(0).asString().trimmed();
    return {};
}

// The account loses its last character before its zeros: "00012345" becomes "0001234", then
// "1234". A one-character account leaves nothing to search for and answers padrao. Since the query
// uses containing, longer numbers match too, and the lowest ID_CONTA wins.
QString DescricaoContaBancaria(Connection &c, const QString &padrao, const QString &agencia, const QString &conta)
{
    const QString a = inteiroSemZeros(agencia);
    const QString t = inteiroSemZeros(conta.trimmed().left(conta.trimmed().size() - 1));
    if (a.isEmpty() || t.isEmpty())
        return padrao;
    Query q(c, QStringLiteral("select first 1 DESCRICAO from TB_BANCO_CTA where AGENCIA containing :A and CONTA "
                              "containing :C order by ID_CONTA"));
    q.param(QStringLiteral("A")).setString(a);
    q.param(QStringLiteral("C")).setString(t);
    q.open();
    return q.eof() || q.field(0).asString().trimmed().isEmpty() ? padrao : q.field(0).asString().trimmed();
}

// Dropping punctuation keeps slashes and the like out of the path: "Banco A/B" becomes "Banco AB".
// Accented letters stay, and nothing separates the name from "Boletos_rejeitados_".
QString NomeArquivoRejeitados(const QString &nomeBanco, const QDate &data)
{
    QString nome;
    for (QChar ch : nomeBanco)
        if (ch.isLetterOrNumber() || ch == QLatin1Char(' '))
            nome += ch;
    return nome + QStringLiteral("Boletos_rejeitados_") + data.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".txt");
}

std::optional<TResultadoImportacao> ImportaRetornoBancario(contas::TListaRecebimento &lista,
                                                           contas::TContextoRecebimento &ctx,
                                                           const TArquivoRetorno &arquivo,
                                                           const TOpcoesImportacao &op)
{
    Connection &c = *ctx.conexao;
    // The titles are looked up one by one: their statements stay prepared for the whole import.
    const platform::db::QueryPoolScope consultas(c);
    // Emptied before the layout is recognised, so no entry of an earlier import remains, even when
    // the answer is nullopt.
    ctx.aDtBaixa.clear();
    // Lets the CNAB readers turn a nosso número into a document while parsing. It holds the
    // connection by reference, so it must not outlive this call.
    const TBuscaBoleto busca = [&c](const QString &n, bool prefixo) { return DocumentoDoBoleto(c, n, prefixo); };
    const TTipoRetorno tipo = ReconheceRetorno(arquivo);
    if (tipo == TTipoRetorno::Outro)
        return std::nullopt;
    // the file read and checked whole before anything is asked or added
    std::optional<TRetornoBanco> banco;
    std::optional<TRetornoCartorio> cartorio;
    try {
        if (tipo == TTipoRetorno::Cnab400)
            banco = LeCnab400(arquivo, busca);
        else if (tipo == TTipoRetorno::Cnab240)
            banco = LeCnab240(arquivo, busca,
                              shared::LeParametro(c, QStringLiteral("CONSIDERA_VALOR_PAGO")).trimmed() ==
                                  QLatin1String("1"));
        else
            cartorio = LeRetornoCartorio(arquivo);
    } catch (const ERetornoInvalido &e) {
        // An invalid file answers an empty result, not nullopt: its layout was recognised, so no
        // other reader should try it. Other exceptions pass on to the caller.
        shared::MostraMensagem(e.mensagem(), MessageKind::Warning);
        return TResultadoImportacao{};
    }
    // The digest can be compared only when there is one; without it the question is skipped.
    if (!arquivo.resumo.isEmpty())
        if (const auto registro = contas::RetornoJaImportado(c, arquivo.resumo))
            if (!perguntaSim(contas::PerguntaRetornoImportado(*registro)))
                return TResultadoImportacao{};
    // Exactly one of the two optionals is set here, since a failed reading has already returned.
    TResultadoImportacao res =
        banco ? importaBanco(lista, ctx, *banco, op) : importaCartorio(lista, ctx, *cartorio);
    if (res.arquivo) {
        res.arquivo->nome = QFileInfo(arquivo.nome).fileName();
        res.arquivo->tamanho = arquivo.tamanho;
        res.arquivo->resumo = arquivo.resumo;
    }
    return res;
}

} // namespace tavil::backoffice::retorno
