#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The collection stages (contact types, TB_TIPO_CONTATO) and the contacts recorded on receivables
// (TB_CONTA_RECEBER_CONTATO): their reads, checks and writes, without widgets.
namespace tavil::backoffice::cobranca {

// A stage: a band of days after the due date and the default form of contact.
struct TTipoContato
{
    int id = 0;
    QString descricao;
    QString forma; // contact-form code ("T", "W", "E", "S", "N" ...)
    int de = 0;    // DIAS_VENCIMENTO_DE
    int ate = 0;   // DIAS_VENCIMENTO_ATE
};

// The stages ordered by their first day.
QList<TTipoContato> CarregaTiposContato(platform::db::Connection &conexao);
// The default form of contact (FORMA_CONTATO as stored) of stage `id`; nothing when there is no such stage.
std::optional<QString> FormaTipoContato(platform::db::Connection &conexao, int id);

// The band "Incluir" proposes after the last stage (the list ordered by first day): the last one's last day
// + 1 to + 31; an empty list gives 1 to 31.
struct TBandaDias
{
    int de = 0;
    int ate = 0;
};
TBandaDias PropostaNovoTipo(const QList<TTipoContato> &tipos);

// "Campo descrição é obrigatório." or "Intervalo de dias é inválido."; empty when the stage can be stored.
QString ValidaTipoContato(const TTipoContato &tipo);
// Inserts (id 0, the key given by the database) or updates the stage; the stored key.
int GravaTipoContato(platform::db::Connection &conexao, const TTipoContato &tipo);
// Deletes the stage; empty when done, else the message to show ("Não foi possível excluir pois existem
// registros com este tipo de contato." while a contact uses it, or the database's own text).
QString ExcluiTipoContato(platform::db::Connection &conexao, int id);

// A contact or comment (form "N") to record.
struct TNovoContato
{
    int idCtarec = 0;
    int idTipoContato = 0; // 0: none
    QString observacao;    // trimmed when stored
    QString forma;
    int idFuncionario = 0;
};
// Inserts the row in a transaction of its own (the database gives DATA_HORA and STATUS "A"); its key.
int RegistraContato(platform::db::Connection &conexao, const TNovoContato &contato);

enum class TStatusContatos { Ativos, Cancelados, Todos };

// The statement of a receivable's contacts (parameter :ID_CTAREC), newest first, limited by status; the
// desk's contact list and its printed history run the same text.
QString SQLContatos(TStatusContatos status);

struct TContato
{
    int id = 0;
    int idTipoContato = 0;
    QDateTime dataHora;
    QString funcionario; // the employee's name, first 15 characters
    QString forma;
    QString observacao;
    QString status; // "A" or "C"
};
QList<TContato> CarregaContatos(platform::db::Connection &conexao, const QString &sqlContatos, int idCtarec);

// The receivable's newest contact (the highest key); id 0 when it has none.
TContato UltimoContato(platform::db::Connection &conexao, int idCtarec);
// Sets the contact's STATUS to "C"; false when it was cancelled already (nothing changed).
bool CancelaContato(platform::db::Connection &conexao, int idContato);

} // namespace tavil::backoffice::cobranca
