#include "backoffice/sharing/central_settings.h"

#include "platform/core/scramble.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/redis/redis_client.h"
#include "shared/persistence/sharing/multi_config.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/db/sharing_key_service.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/text_normalization.h"

#include <QDir>

#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Positions of the weighed-product tables among the shared tables.
constexpr int kPesado = 5;
constexpr int kPesadoIdentificador = 6;

} // namespace

void GravaConfiguracaoCentral(Connection &conexao, const GravacaoCentral &dados)
{
    Transaction t(conexao, platform::db::TransactionOptions::readWrite());

    shared::Ttb_multi_config config(nullptr, &conexao);
    config.usarTransacao(&t);
    config.setCNPJ(shared::Ttb_multi_config::kChaveConfiguracao);
    config.abrir();
    config.setCNPJ(shared::Ttb_multi_config::kChaveConfiguracao);
    for (auto it = dados.colunas.cbegin(); it != dados.colunas.cend(); ++it)
        config.setValorInteger(it.key(), it.value() == 1 ? 1 : 0);
    config.gravar();

    conexao.executeImmediate(QStringLiteral(" delete from tb_sincronizar "), &t);
    conexao.executeImmediate(QStringLiteral(" delete from tb_filiais "), &t);
    for (const FilialCentral &f : dados.filiais) {
        shared::Ttb_filiais filial(nullptr, &conexao);
        filial.usarTransacao(&t);
        filial.setCNPJ(f.cnpj);
        filial.abrir();
        filial.setCNPJ(f.cnpj);
        filial.setID(1);
        filial.setLOCAL(f.local);
        filial.setATIVO(1);
        filial.setSERIAL(f.serial);
        filial.setNOME(f.nome);
        filial.gravar();
    }

    conexao.executeImmediate(QStringLiteral(" update tb_range set table_name = table_name"), &t);
    conexao.executeImmediate(
        QStringLiteral("execute procedure SP_CHANGE_STATE_TB_LOG_MULTI(%1);").arg(dados.utiliza ? 1 : 0), &t);
    for (const QString &descricao : dados.auditorias)
        if (!shared::GravaAuditoria(conexao, descricao, shared::VersaoBuildAtual(), kAuditoriaMultiempresa,
                                    dados.idFuncionario, &t))
            throw DbError(QStringLiteral("Não foi possível gravar a auditoria \"%1\".").arg(descricao));
    t.commit();
}

qint64 CnpjEmitenteNumero(Connection &conexao)
{
    Query q(conexao, QStringLiteral("select  CNPJ from  tb_emitente "));
    q.open();
    if (q.eof())
        return 0;
    const QString digitos = shared::SomenteNumeros(q.field(0).asString());
    if (digitos.isEmpty() || digitos.size() > 18)
        return 0;
    return digitos.toLongLong();
}

QString ConfereFaixa(int de, int ate, const QString &legendaTabela)
{
    if (de == 0 || ate == 0)
        return QStringLiteral("É obrigatório informar o intervalo.");
    if (de >= ate)
        return QStringLiteral("Intervalo inválido. O valor inicial deve ser menor que o valor final.");
    if (qint64(ate) - de < 99999 && !legendaTabela.left(6).toUpper().startsWith(QLatin1String("PESADO")))
        return QStringLiteral("Intervalo inválido, o mesmo deve ser maior ou igual a 100.000.");
    return {};
}

QVector<int> PosicoesDaFaixa(int posicao, bool todas)
{
    if (!todas)
        return {posicao};
    if (posicao == kPesado || posicao == kPesadoIdentificador)
        return {kPesado, kPesadoIdentificador};
    return {0, 1, 2, 3, 4, 7};
}

QList<FilialCentral> FiliaisGravadas(Connection &conexao)
{
    QList<FilialCentral> r;
    Query q(conexao, QStringLiteral("select CNPJ, SERIAL, NOME from TB_FILIAIS"));
    for (q.open(); !q.eof(); q.next()) {
        FilialCentral f;
        f.cnpj = q.field(0).asInt64();
        f.serial = q.field(1).asString();
        f.nome = q.field(2).asString();
        r.push_back(f);
    }
    return r;
}

QString SqlFaixas()
{
    return QStringLiteral(
        "select id, cnpj, table_name, start_id, end_id from tb_range order by table_name, cnpj ");
}

int ContaFaixas(Connection &conexao)
{
    Query q(conexao, QStringLiteral("select count(*) from TB_RANGE"));
    q.open();
    return q.field(0).asInteger();
}

bool GravaFaixa(Connection &conexao, const QString &cnpj, int posicao, int de, int ate)
{
    const QString tabela = shared::TabelaCompartilhadaParaTexto(posicao);
    if (tabela.isEmpty())
        throw DbError(QStringLiteral("Tabela compartilhada inválida."));
    try {
        Transaction t(conexao, platform::db::TransactionOptions::readWrite());
        Query q(conexao,
                QStringLiteral(
                    "update or insert into TB_RANGE (CNPJ, TABLE_NAME, START_ID, END_ID) values (:CNPJ, "
                    ":TABLE_NAME, :START_ID, :END_ID) matching (CNPJ, TABLE_NAME)"),
                &t);
        q.param(QStringLiteral("CNPJ")).setString(cnpj);
        q.param(QStringLiteral("TABLE_NAME")).setString(tabela);
        q.param(QStringLiteral("START_ID")).setInteger(de);
        q.param(QStringLiteral("END_ID")).setInteger(ate);
        q.execute();
        t.commit();
    } catch (const DbError &erro) {
        if (erro.message().contains(QLatin1String("EX_RANGE_EXISTS")))
            return false;
        throw;
    }
    return true;
}

void ExcluiFaixa(Connection &conexao, int id)
{
    Transaction t(conexao, platform::db::TransactionOptions::readWrite());
    Query q(conexao, QStringLiteral("delete from TB_RANGE where ID = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
    t.commit();
}

QString SqlIdsAtuais()
{
    struct Parte
    {
        const char *nome;
        const char *tabela;
        const char *coluna;
    };
    static const Parte partes[] = {
        {"Cliente", "tb_cliente", "id_cliente"},
        {"Fornecedor", "tb_fornecedor", "id_fornec"},
        {"Estoque", "tb_estoque", "id_estoque"},
        {"Est Identificador", "tb_est_identificador", "id_identificador"},
        {"Preço Venda Histórico", "tb_est_prc_venda_historico", "id"},
    };
    QString sql = QStringLiteral("select ord, upper(tb) tb, max_ from ( ");
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            sql += QStringLiteral("union ");
        sql += QStringLiteral("select %1 ord, '%2' tb, max(%3.%4) max_ from %3 ")
                   .arg(i)
                   .arg(QString::fromUtf8(partes[i].nome), QLatin1String(partes[i].tabela),
                        QLatin1String(partes[i].coluna));
    }
    return sql + QStringLiteral(") order by ord ");
}

QString TextoIdsAtuais(Connection &conexao)
{
    Query q(conexao, SqlIdsAtuais());
    QString texto;
    for (q.open(); !q.eof(); q.next())
        texto += q.field(1).asString().trimmed() + QStringLiteral(" = ") + q.field(2).asString() +
                 QStringLiteral("\r\r");
    return texto;
}

void LimpaCacheRedis()
{
    const QString arquivo =
        QDir(platform::programFolder()).filePath(QStringLiteral("CentralCompartilhamento.ini"));
    const QString secao = QStringLiteral("CentralCompartilhamento");
    platform::redis::RedisConnectionParams params;
    params.host = shared::LeValorIni(arquivo, secao, QStringLiteral("Host"), platform::ftString, QString())
                      .toString()
                      .trimmed();
    params.port = shared::LeValorIni(arquivo, secao, QStringLiteral("Porta"), platform::ftInteger, 0).toInt();
    params.password = platform::DesembaralhaTexto(
        shared::LeValorIni(arquivo, secao, QStringLiteral("Senha"), platform::ftString, QString())
            .toString());
    if (params.host.isEmpty() || params.port <= 0)
        throw platform::redis::RedisError(QStringLiteral("O endereço do cache da Central de Compartilhamento "
                                                         "(Host e Porta de CentralCompartilhamento.ini) não "
                                                         "está configurado."));
    platform::redis::RedisClient cliente;
    cliente.connect(params);
    cliente.flushdb();
}

void LimpaLogLocal(Connection &conexao)
{
    conexao.executeImmediate(QStringLiteral("execute procedure SP_MULTI_DELETE_LOCAL_LOG;"));
}

void ForcaSincronizacao(Connection &conexao, bool clientes, bool fornecedores, bool produtos, bool unidades)
{
    conexao.executeImmediate(QStringLiteral("execute procedure SP_MULTI_FORCA_SINCRONIZACAO ( %1,%2,%3,%4);")
                                 .arg(int(clientes))
                                 .arg(int(fornecedores))
                                 .arg(int(produtos))
                                 .arg(int(unidades)));
}

} // namespace tavil::backoffice
