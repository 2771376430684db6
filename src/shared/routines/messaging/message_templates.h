#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "shared/routines/text/code_tables.h"

namespace tavil::platform::db {
class Connection;
}

// The message templates of collection e-mails (TB_EMAIL_TEMPLATES) and WhatsApp messages
// (TB_WHATSAPP_TEMPLATES), kept per system module (TModuloSistema) and, for WhatsApp, per kind
// (TTipoMsgWhatsApp); their default texts, the variables each editor offers and the choose-mode's result.
namespace tavil::shared {

// Default texts, used when a module has no template.
QString AssuntoEmailPadrao();
QString CorpoEmailPadrao(); // eight lines, a carriage return between them
QString MensagemWhatsAppPadrao(TTipoMsgWhatsApp tipo);
QString MensagemAgendamentoPadrao(); // a new template of "OS - Agendamento"

// The variables the editors offer, in their order; the e-mail editor offers none for a module other than
// "Contas a Receber" (or for none).
QStringList VariaveisModeloEmail(std::optional<TModuloSistema> modulo);
QStringList VariaveisModeloWhatsApp(TModuloSistema modulo, TTipoMsgWhatsApp tipo);

struct TModeloEmail
{
    int id = 0; // 0: not saved yet
    QString assunto;
    QString corpo;
    QString modulo; // the module's code ("10", "36")
    QString descricao;
};

struct TModeloWhatsApp
{
    int id = 0;
    QString msg; // the message (the header of a grouped message of the send list)
    QString modulo;
    QString descricao;
    int tipo = 0;   // TTipoMsgWhatsApp as stored
    QString corpo;  // repeated per receivable of a grouped message
    QString rodape; // its footer
};

// The templates by id: all of them, or only the module's (a code), or one id. Every value bound.
QList<TModeloEmail> CarregaModelosEmail(platform::db::Connection &conexao, const QString &modulo = {},
                                        int id = 0);
// The same for WhatsApp; `tipo` below 0 takes every kind.
QList<TModeloWhatsApp> CarregaModelosWhatsApp(platform::db::Connection &conexao, const QString &modulo = {},
                                              int tipo = -1, int id = 0);

// Saves the template in one statement (the row of its id updated, or a new row whose key the database
// gives) and answers its id. A database failure throws platform::db::DbError.
int GravaModeloEmail(platform::db::Connection &conexao, const TModeloEmail &modelo);
int GravaModeloWhatsApp(platform::db::Connection &conexao, const TModeloWhatsApp &modelo);
void ExcluiModeloEmail(platform::db::Connection &conexao, int id);
void ExcluiModeloWhatsApp(platform::db::Connection &conexao, int id);

// The choose-mode's result over the module's templates: none -> the default texts; one -> that one; two
// or more -> empty (the user picks in the list).
struct TSelecaoEmail
{
    QString assunto;
    QString corpo;
    bool vazia() const { return assunto.isEmpty() || corpo.isEmpty(); }
};
TSelecaoEmail ResolveSelecaoEmail(const QList<TModeloEmail> &modelos);
QString ResolveSelecaoWhatsApp(const QList<TModeloWhatsApp> &modelos, TTipoMsgWhatsApp tipo);

// The variable put into a copy of a field's text at the recorded caret (clamped to the text).
QString InsereVariavel(const QString &alvo, int posicao, const QString &variavel);

} // namespace tavil::shared
