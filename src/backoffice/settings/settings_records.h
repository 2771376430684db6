#pragma once

#include <QList>
#include <QString>
#include <QTime>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The tables the settings form edits besides the settings rows: the daily backup schedule (TB_BACKUP),
// the backup keys of the logged-in employee, the chart of accounts it lists, the purchase-order statuses
// (TB_PED_COMPRA_STATUS) and the credit-bureau consultation types (TB_SPC_CAD_CONSULTAS_SIS). Every value
// is bound; database errors go to the caller as DbError unless a function says otherwise.
namespace tavil::backoffice {

// --- backup schedule ---

// A time of the schedule as the settings form edits it (the backup thread has its own row type).
struct THorarioCopiaProgramada
{
    QString hora;     // "HH:MM"
    int shutdown = 0; // 1: switch the computer off after that copy

    bool operator==(const THorarioCopiaProgramada &) const = default;
};

// The schedule in time order.
QList<THorarioCopiaProgramada> LeHorariosBackup(platform::db::Connection &conexao);
// The check of a typed time ("__:__" empty): "Informe um horário!", "Informe um horário válido!",
// "Horário já configurado!" when `existentes` already holds it; empty when the time can be added. On
// success `normalizada` gets the "HH:MM" form.
QString ValidaHorarioBackup(const QString &digitado, const QList<THorarioCopiaProgramada> &existentes,
                            QString *normalizada = nullptr);
// The text of a successful insert, with the shutdown warning when asked.
QString AvisoHorarioInserido(bool shutdown);
// Deletes one time at once (committed), or every time with an empty `hora`.
void ExcluiHorarioBackup(platform::db::Connection &conexao, const QString &hora);
void ExcluiHorariosBackup(platform::db::Connection &conexao);
// Upserts every time of the schedule, matching on HORA, in the caller's transaction.
void GravaHorariosBackup(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                         const QList<THorarioCopiaProgramada> &horarios);

// --- backup keys ---

// The destinations and namings of the copies are the logged-in employee's: his own row wins over the
// shared one, and the value is written back where it was read from.
inline const QStringList kChavesBackupFuncionario = {
    QStringLiteral("BACKUP_PARAM1"), QStringLiteral("BACKUP_NOME1"), QStringLiteral("BACKUP_PARAM2"),
    QStringLiteral("BACKUP_NOME2")};
// The employee whose row holds the key: `idFuncionario` when he has his own row, else 0 (shared).
int DonoParametro(platform::db::Connection &conexao, const QString &chave, int idFuncionario);

inline const QString kNomeBackupOriginal = QStringLiteral("ACBACKUP.KvB");
inline const QString kNomeBackupData = QStringLiteral("DATA");
inline const QString kExecutavelBackup = QStringLiteral("KvB.EXE");

// --- chart of accounts ---

struct TContaAnalitica
{
    int id = 0;
    QString codigo;
    QString descricao;
};

// The active analytic accounts (codes of 13 characters or more), by code.
QList<TContaAnalitica> ListaContasAnaliticas(platform::db::Connection &conexao);

// --- purchase-order statuses ---

inline constexpr int kUltimoStatusPadrao = 7;

struct TStatusOrdemCompra
{
    int id = 0;
    QString descricao;
    QString status; // "A" / "I"
};

// The statuses by description.
QList<TStatusOrdemCompra> ListaStatusOrdemCompra(platform::db::Connection &conexao);
bool StatusPadraoSistema(int id);

enum class TResultadoStatus { Gravado, Padrao, Duplicado, EmUso, Falhou };

// A new status (id from GEN_TB_PED_COMPRA_STATUS_ID, RESERVA "S"), committed. `idNovo` gets its id.
TResultadoStatus IncluiStatusOrdemCompra(platform::db::Connection &conexao, const QString &descricao,
                                         bool ativo, int *idNovo = nullptr);
// Changes a status the users added; the system's own (1 to 7) answer Padrao with nothing written.
TResultadoStatus AlteraStatusOrdemCompra(platform::db::Connection &conexao, int id, const QString &descricao,
                                         bool ativo);
// Deletes a status the users added; EmUso when another row refers to it (nothing deleted).
TResultadoStatus ExcluiStatusOrdemCompra(platform::db::Connection &conexao, int id);

// --- credit-bureau consultation types ---

struct TTipoConsultaSPC
{
    int id = 0;
    QString descricao;
    QString status; // "A" active, "I" inactive; anything else is saved as "I"

    bool operator==(const TTipoConsultaSPC &) const = default;
};

// The web-service types (ID_ORIGEM 2) by id.
QList<TTipoConsultaSPC> ListaTiposConsultaSPC(platform::db::Connection &conexao);
// The click on "Ativo": "I" becomes "A", anything else "I"; committed at once. Answers the new status.
QString AlternaTipoConsultaSPC(platform::db::Connection &conexao, int id, const QString &statusAtual);
// The status a type is saved with.
QString StatusGravadoConsultaSPC(const QString &status);
// Updates every type's status in the caller's transaction.
void GravaTiposConsultaSPC(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                           const QList<TTipoConsultaSPC> &tipos);

} // namespace tavil::backoffice
