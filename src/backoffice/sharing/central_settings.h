#pragma once

// What the sharing settings window does to the database and to the central's store, without widgets:
// saving the configuration and the companies in one transaction, the key ranges and their checks, the
// highest keys in use, clearing the central's cache and the local change logs, forcing a replication.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// Audit types of the sharing settings.
inline constexpr int kAuditoriaMultiempresa = 11;
inline constexpr int kAuditoriaMultiempresaLog = 12;

// A company of the window's list.
struct FilialCentral
{
    qint64 cnpj = 0;
    QString serial;
    int local = 0;
    QString nome;
    int id = 0;
};

// Everything "Confirmar" writes.
struct GravacaoCentral
{
    bool utiliza = false;         // sharing on: the state procedure gets 1
    QMap<QString, int> colunas;   // column of TB_MULTI_CONFIG -> 1 or 0 (SINC_PROD_ICMS is written 0)
    QList<FilialCentral> filiais; // TB_FILIAIS is rewritten from this list, in order
    QStringList auditorias;       // type-11 audit rows, in order
    qint16 idFuncionario = 0;
};

// Writes the configuration row, empties TB_SINCRONIZAR, rewrites TB_FILIAIS, touches every range row, sets
// the change-logging state and writes the audit rows, all in one transaction: any failure rolls back
// everything and is raised (platform::db::DbError).
void GravaConfiguracaoCentral(platform::db::Connection &conexao, const GravacaoCentral &dados);

// The companies TB_FILIAIS holds, as stored (the window checks each before listing it).
QList<FilialCentral> FiliaisGravadas(platform::db::Connection &conexao);

// The digits of this database's own CNPJ (TB_EMITENTE) as a number; 0 when there is none.
qint64 CnpjEmitenteNumero(platform::db::Connection &conexao);

// --- key ranges

// The message refusing a range, or an empty text when it may be written.
QString ConfereFaixa(int de, int ate, const QString &legendaTabela);
// The shared-table positions one confirmation writes: with `todas`, every table but the two weighed-product
// ones (0-4 and 7), or both weighed-product ones (5 and 6) when one of them is chosen; else the one chosen.
QVector<int> PosicoesDaFaixa(int posicao, bool todas);
// The statement of the ranges' list (every company's), by table and company.
QString SqlFaixas();
// The rows of TB_RANGE (all companies).
int ContaFaixas(platform::db::Connection &conexao);
// Writes (or rewrites) the company's range of the shared table at `posicao`. False when the database
// refused it as already in use by another company; any other error is raised.
bool GravaFaixa(platform::db::Connection &conexao, const QString &cnpj, int posicao, int de, int ate);
void ExcluiFaixa(platform::db::Connection &conexao, int id);
// The statement of the highest keys in use and the message built from its rows ("TB = max" lines).
QString SqlIdsAtuais();
QString TextoIdsAtuais(platform::db::Connection &conexao);

// --- replication

// Empties the central's Redis store at Host/Porta of CentralCompartilhamento.ini, authenticating with its
// Senha (stored scrambled; empty: none). Raises platform::redis::RedisError when the store is not reached.
void LimpaCacheRedis();
void LimpaLogLocal(platform::db::Connection &conexao);
// Writes every row of the chosen categories to the change logs as pending.
void ForcaSincronizacao(platform::db::Connection &conexao, bool clientes, bool fornecedores, bool produtos,
                        bool unidades);

} // namespace tavil::backoffice
