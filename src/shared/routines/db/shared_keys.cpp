/*
 * Hands out primary keys for tables that several companies may share. GeraCodigoCompartilhado
 * derives the table from the generator's name, then tries three sources in order: the company's id
 * range, the sharing server, the local generator. TB_MULTI_CONFIG decides which of them applies,
 * and it is read again for each key. Range keys and server keys both restart a local generator, so
 * a call can change the database beyond drawing one value. The remaining functions translate
 * between a table's ordinal, its text and its caption.
 */
#include "shared/routines/db/shared_keys.h"

#include "platform/core/sleeper.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/db/sharing_key_service.h"
#include "shared/routines/db/sql_names.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::db::Connection;
using platform::db::DbError;

namespace {

struct TabelaCompartilhada
{
    const char *texto;
    const char *descricao;
};

// The position in this array is the ordinal, so the order must stay that of TTabelaCompartilhada.
// The captions hold accented letters and are read back as UTF-8.
const TabelaCompartilhada kTabelas[kTabelasCompartilhadas] = {
    {"tb_cliente", "Cliente"},
    {"tb_fornecedor", "Fornecedor"},
    {"tb_estoque", "Estoque"},
    {"tb_est_identificador", "Est Identificador"},
    {"tb_estoque_fornecedor", "Estoque Fornecedor"},
    {"pesado", "Pesado Estoque"},
    {"pesado_identificador", "Pesado Identificador"},
    {"tb_est_prc_venda_historico", "Preço Venda Histórico"},
};

// -1 when the text names no shared table.
int procuraTabela(const QString &texto)
{
    for (int i = 0; i < kTabelasCompartilhadas; ++i)
        if (texto.compare(QLatin1String(kTabelas[i].texto), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The zeros are what a database without a configuration row yields; GeraCodigoCompartilhado then
// ends at the local generator.
struct ConfiguracaoMulti
{
    int utilizaMultiEmpresa = 0;
    int segundoValor = 0; // BASE_PRINCIPAL or USE_RANGE_ID, as asked
};

// `coluna` is placed in the statement as it stands, so it must be a column name written in the
// code.
ConfiguracaoMulti leConfiguracao(Connection &conexao, const QString &coluna)
{
    auto query = CriaQuery(conexao);
    query->setSql(
        QStringLiteral("select UTILIZA_MULTI_EMPRESA, %1 from TB_MULTI_CONFIG where CNPJ = 1").arg(coluna));
    query->open();
    ConfiguracaoMulti c;
    if (!query->eof()) {
        c.utilizaMultiEmpresa = query->field(0).asInteger();
        c.segundoValor = query->field(1).asInteger();
    }
    return c;
}

// Both ends belong to the range: with 1000 to 1999, the keys 1000 and 1999 are inside and 2000 is
// outside.
struct Faixa
{
    int id = 0; // TB_RANGE.ID
    qint64 inicio = 0;
    qint64 fim = 0;
};

// An empty list answers false, so a company without ranges has every key treated as outside.
bool dentroDeUmaFaixa(qint64 chave, const QVector<Faixa> &faixas)
{
    for (const Faixa &f : faixas)
        if (chave >= f.inicio && chave <= f.fim)
            return true;
    return false;
}

// The emitter's ranges of the table.
QVector<Faixa> leFaixas(Connection &conexao, const QString &tabela)
{
    auto query = CriaQuery(conexao);
    query->setSql(QStringLiteral("select r.ID, r.START_ID, r.END_ID from TB_RANGE r"
                                 " join TB_EMITENTE e on e.CNPJ = r.CNPJ"
                                 " where upper(r.TABLE_NAME) = :TABELA order by r.START_ID"));
    // Upper case on both sides makes the match independent of how TB_RANGE spells the name.
    query->param(QStringLiteral("TABELA")).setString(tabela.toUpper());
    QVector<Faixa> faixas;
    for (query->open(); !query->eof(); query->next())
        faixas.append({query->field(0).asInteger(), query->field(1).asInt64(), query->field(2).asInt64()});
    return faixas;
}

// The table and key column whose rows occupy a range.
std::pair<QString, QString> tabelaEChave(const QString &tabela)
{
    const QString t = tabela.toUpper();
    // Weighed products have their own ranges, but their rows live in the ordinary stock tables, so
    // occupancy is checked there.
    if (t == QLatin1String("PESADO"))
        return {QStringLiteral("TB_ESTOQUE"), QStringLiteral("ID_ESTOQUE")};
    if (t == QLatin1String("PESADO_IDENTIFICADOR") || t == QLatin1String("TB_EST_IDENTIFICADOR"))
        return {QStringLiteral("TB_EST_IDENTIFICADOR"), QStringLiteral("ID_IDENTIFICADOR")};
    if (t == QLatin1String("TB_FORNECEDOR"))
        return {t, QStringLiteral("ID_FORNEC")};
    if (t == QLatin1String("TB_EST_PRC_VENDA_HISTORICO"))
        return {t, QStringLiteral("ID")};
    // The remaining tables name their key after themselves: TB_CLIENTE loses "TB_" and gives
    // ID_CLIENTE, TB_ESTOQUE_FORNECEDOR gives ID_ESTOQUE_FORNECEDOR.
    QString semPrefixo = t;
    if (semPrefixo.startsWith(QLatin1String("TB_")))
        semPrefixo.remove(0, 3);
    return {t, QStringLiteral("ID_") + semPrefixo};
}

// The statement is DDL and takes no bound parameters, so the name goes through NomeSql and the
// value is written in as a number.
void reiniciaGerador(Connection &conexao, const QString &gerador, qint64 valor,
                     platform::db::Transaction *transacao = nullptr)
{
    conexao.executeImmediate(
        QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(NomeSql(gerador)).arg(valor), transacao);
}

// Attempts at the range's lock while another station holds it, and the pause between them.
constexpr int kTentativasTravaFaixa = 50;
// The last attempt throws instead of pausing, so the pauses add up to at most 49 x 100 ms, about
// 4.9 seconds.
constexpr std::chrono::milliseconds kPausaTravaFaixa{100};

// Restarts the generator at the start of the company's first range, under the lock of that range's row
// in TB_RANGE: of two stations that left the range at once, the one that gets the lock second finds the
// generator back inside a range (read again under the lock) and restarts nothing.
void reiniciaFaixaTravada(Connection &conexao, const QString &gerador, const QString &tabela,
                          const QVector<Faixa> &faixas)
{
    // Needs a non-empty list, which chaveDaFaixa ensures before calling. leFaixas sorts by
    // START_ID, so this is the lowest range.
    const Faixa faixa = faixas.first();
    for (int tentativa = 1;; ++tentativa) {
        try {
            // Each attempt gets its own transaction, declared inside the try so that it is gone
            // before the pause begins.
            platform::db::Transaction trava(conexao, platform::db::TransactionOptions::readWrite());
            {
                // The inner block ends the query only; the row lock belongs to the transaction and
                // lasts until that ends.
                platform::db::Query lock(
                    conexao, QStringLiteral("select ID from TB_RANGE where ID = :ID for update with lock"),
                    &trava);
                lock.param(QStringLiteral("ID")).setInteger(faixa.id);
                lock.open();
            }
            // A step of 0 reads the generator without using up a key. If another station has
            // already restarted it, the value is inside a range and only the commit remains.
            if (!dentroDeUmaFaixa(GeraNovoCodigo(conexao, gerador, 0), faixas)) {
                const auto [tabelaChave, coluna] = tabelaEChave(tabela);
                // Looks for one existing row whose key lies in the range, both ends included;
                // restarting over such rows would hand out their keys a second time.
                platform::db::Query ocupada(
                    conexao,
                    QStringLiteral("select first 1 1 from %1 where %2 between :INICIO "
                                   "and :FIM")
                        .arg(NomeSql(tabelaChave), NomeSql(coluna)),
                    &trava);
                ocupada.param(QStringLiteral("INICIO")).setInteger(faixa.inicio);
                ocupada.param(QStringLiteral("FIM")).setInteger(faixa.fim);
                ocupada.open();
                if (!ocupada.eof())
                    throw DbError(QStringLiteral(
                        "Não é possível alterar a faixa de ID pois já existem lançamentos no intervalo."));
                ocupada.close();
                // Runs in the transaction that holds the lock, so the other station cannot read
                // the generator under the lock before this one has finished.
                reiniciaGerador(conexao, gerador, faixa.inicio, &trava);
            }
            trava.commit();
            return;
        } catch (const DbError &erro) {
            // Only a lock conflict is worth another attempt. Other errors, and a conflict on the
            // 50th attempt, go to the caller.
            if (!erro.isDeadlock() || tentativa >= kTentativasTravaFaixa)
                throw;
        }
        platform::sleepFor(kPausaTravaFaixa);
    }
}

// A key from the company's range; 0 when the company takes no range keys.
int chaveDaFaixa(Connection &conexao, const QString &gerador, const QString &tabela)
{
    const ConfiguracaoMulti c = leConfiguracao(conexao, QStringLiteral("USE_RANGE_ID"));
    // Both switches must be 1; the 0 sends the caller on to its other key sources and is never
    // used as a key.
    if (c.utilizaMultiEmpresa != 1 || c.segundoValor != 1)
        return 0;

    const QVector<Faixa> faixas = leFaixas(conexao, tabela);
    // The first key that falls outside every range restarts the generator (under the lock); the key
    // after that restart must lie inside the range, or the range is used up.
    for (bool reiniciada = false;; reiniciada = true) {
        // With a range of 1000 to 1999 and the generator at 1999, this draws 2000, which is
        // outside: the generator is restarted and the loop draws again. The rejected key is simply
        // skipped.
        const int chave = GeraNovoCodigo(conexao, gerador, 1);
        if (dentroDeUmaFaixa(chave, faixas))
            return chave;
        // Must come before the restart, which takes the first element of the list.
        if (faixas.isEmpty())
            throw DbError(QStringLiteral("Faixa de ID não definida para esta tabela ou empresa."));
        // A second miss means the restart did not help; without this test the loop could go on
        // forever.
        if (reiniciada)
            throw DbError(QStringLiteral("A faixa de ID desta tabela ou empresa está esgotada."));
        reiniciaFaixaTravada(conexao, gerador, tabela, faixas);
    }
}

// A key from the sharing server; the local generator follows it.
int chaveDoServidor(Connection &conexao, const QString &gerador)
{
    constexpr int kTentativas = 10;
    const QString host = LeCentralCompartilhamento().host;
    // This pause and those between failures block the calling thread.
    platform::sleepFor(std::chrono::milliseconds(300));

    const FabricaServicoChaves fabrica = fabricaServicoChaves();
    if (!fabrica)
        throw DbError(QStringLiteral("O serviço de chaves da Central de Compartilhamento não está disponível "
                                     "nesta instalação."));
    std::unique_ptr<ServicoChavesCompartilhamento> servico = fabrica(host);
    if (!servico)
        throw DbError(QStringLiteral("Não foi possível criar o cliente da Central de Compartilhamento."));

    int chave = 0;
    bool obteve = false;
    // Only failures are counted, and each costs a one-second pause, so an unreachable server holds
    // the caller for at least ten seconds before the error is raised.
    for (int falhas = 0; !obteve && falhas < kTentativas;) {
        try {
            chave = servico->gen_id_SM(gerador);
            // A key outside 1 to 999998 is thrown into the catch just below, so it counts as a
            // failed attempt and is asked for again.
            if (chave < 1 || chave > 999998)
                throw DbError(QStringLiteral("ID inválido: %1").arg(chave));
            obteve = true;
        } catch (const std::exception &) {
            ++falhas;
            platform::sleepFor(std::chrono::milliseconds(1000));
        }
    }
    servico.reset();
    if (!obteve)
        throw DbError(QStringLiteral("Não foi possível obter comunicação com o servidor remoto da Central de "
                                     "Compartilhamento."));

    // Reached only with an accepted key. An error here also makes the whole request fail, although
    // the server has already given out the key.
    reiniciaGerador(conexao, gerador, chave);
    return chave;
}

// DbError carries its text as a QString; the text of other exceptions is taken as UTF-8 bytes.
QString textoDoErro(const std::exception &erro)
{
    if (const auto *db = dynamic_cast<const DbError *>(&erro))
        return db->message();
    return QString::fromUtf8(erro.what());
}

} // namespace

int TextoParaTabelaCompartilhada(const QString &texto)
{
    // The -1 of an unknown text becomes 0, which is also the ordinal of tb_cliente, so the result
    // alone does not show whether the text was known.
    return qMax(0, procuraTabela(texto));
}

QString TabelaCompartilhadaParaTexto(int ordinal)
{
    if (ordinal < 0 || ordinal >= kTabelasCompartilhadas)
        return QString();
    return QString::fromUtf8(kTabelas[ordinal].texto);
}

QString TabelaCompartilhadaParaDescricao(int ordinal)
{
    if (ordinal < 0 || ordinal >= kTabelasCompartilhadas)
        return QString();
    return QString::fromUtf8(kTabelas[ordinal].descricao);
}

int GeraCodigoCompartilhado(Connection &conexao, const QString &gerador, bool pesado)
{
    // Called for its check alone: a name it refuses stops here, before it is cut up below.
    NomeSql(gerador);
    // Drops the leading "GEN_" and the trailing "_ID", 7 characters in all: GEN_TB_CLIENTE_ID has
    // 17, so 10 are kept from position 4, giving TB_CLIENTE.
    QString tabela = gerador.mid(4, gerador.size() - 7);
    // The range may use another generator and table name than the call asked for; the other two
    // sources keep using `gerador`.
    QString geradorFaixa = gerador;
    QString tabelaFaixa = tabela;
    // These two generators shorten the table's name, so the full name is restored for the range
    // look-up.
    if (tabela.toUpper() == QLatin1String("TB_EST_PRC_VEN_HISTORICO")) {
        tabela = QStringLiteral("TB_EST_PRC_VENDA_HISTORICO");
        tabelaFaixa = tabela;
    } else if (tabela.toUpper() == QLatin1String("TB_FORNEC")) {
        tabela = QStringLiteral("TB_FORNECEDOR");
        tabelaFaixa = tabela;
    } else if (pesado && tabela.toUpper() == QLatin1String("TB_EST_IDENTIFICADOR")) {
        tabelaFaixa = QStringLiteral("PESADO_IDENTIFICADOR");
        geradorFaixa = QStringLiteral("GEN_PESADO_IDENTIFICADOR");
    } else if (pesado && tabela.toUpper() == QLatin1String("TB_ESTOQUE")) {
        tabelaFaixa = QStringLiteral("PESADO");
        geradorFaixa = QStringLiteral("GEN_PESADO");
    }

    if (procuraTabela(tabelaFaixa) >= 0) {
        const int chave = chaveDaFaixa(conexao, geradorFaixa, tabelaFaixa);
        if (chave != 0)
            return chave;
    }

    const ConfiguracaoMulti c = leConfiguracao(conexao, QStringLiteral("BASE_PRINCIPAL"));
    // BASE_PRINCIPAL 0 within a multi-company group marks the secondary base, the only one that
    // asks the server.
    if (c.utilizaMultiEmpresa != 1 || c.segundoValor != 0)
        return GeraNovoCodigo(conexao, gerador, 1);

    try {
        return chaveDoServidor(conexao, gerador);
    } catch (const std::exception &erro) {
        const QString texto = textoDoErro(erro);
        ExibeMensagem(
            QStringLiteral("Atenção:\r\rAtive o recurso \"Central de Compartilhamento - TavilPro\" em sua "
                           "empresa principal - para utilização deste recurso.\r\rMensagem do sistema: ") +
                texto,
            MessageKind::Information);
        SolicitaTerminoAplicacao();
        // The request to end the program may return, so the exception is what keeps the caller
        // from saving without a key.
        throw ChaveNaoObtida(texto);
    }
}

} // namespace tavil::shared
