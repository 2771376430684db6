#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QDate>
#include <QString>
#include <QTime>

#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}

// The customer's diary of contacts (TB_CLI_CONT_AGENDADO, listed through V_CLI_CONT_AGENDADO): the list with
// its state and period filters, the save checks, the save (one transaction) and, for the SMS kind, the
// message sent through the gateway before the save and recorded in TB_SMS in a transaction of its own.
// Notices go through MostraMensagem, the deletion question through CaixaMensagem.
namespace tavil::backoffice {

inline constexpr int kFormaContatoSMS = 6;
inline constexpr int kLimiteCaracteresSMS = 144;

enum class FiltroContatos { Agendados = 0, Efetuados = 1, Todos = 2 };
// The items of the period box, in order.
enum class PeriodoContatos { Periodo = 0, MesAtual, Ultimos10, Ultimos15, Ultimos30 };

// The from- and to-dates a period item gives on the server's date; "Período" keeps the dates given.
std::pair<QDate, QDate> DatasPeriodoContatos(PeriodoContatos periodo, const QDate &hoje, const QDate &de,
                                             const QDate &ate);

struct TContatoAgendado
{
    int idContato = 0; // 0: a new contact
    int idCliente = 0;
    QDate dtAgenda;
    QTime hrAgenda;
    QString contato;
    QString assunto;
    int idFormas = 0;
    QString conteudo;
    QDate dtContato; // null while only scheduled
    QTime hrContato;
};

std::vector<TContatoAgendado> ListaContatos(platform::db::Connection &conexao, int idCliente,
                                            FiltroContatos filtro, const QDate &de, const QDate &ate);
std::optional<TContatoAgendado> CarregaContato(platform::db::Connection &conexao, int idContato);
// The kinds of contact (key, description) by description.
std::vector<std::pair<int, QString>> FormasContato(platform::db::Connection &conexao);

// The content of a new SMS: an empty one gets the signature (a line break, "Att.", two line breaks and the
// trade name), a longer one is cut to 144 characters.
QString ConteudoInicialSMS(const QString &conteudo, const QString &nomeFantasia);
// "Número de Caracteres: " and what is left of the 144.
QString TextoContadorSMS(const QString &conteudo);

struct TFalhaContato
{
    QString mensagem;
    QString campo; // objectName of the control to focus
    platform::MessageKind tipo = platform::MessageKind::Information;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};

// The checks of "Ok" in order. `dataDigitada`/`horaDigitada` are the texts of the two edits (dd/mm/yyyy,
// HH:mm); `hoje` is the server's date.
TFalhaContato ValidaContato(const TContatoAgendado &contato, bool efetuado, const QString &dataDigitada,
                            const QString &horaDigitada, const QDate &hoje);

// What an SMS needs: who sends (trade name, CNPJ, installation serial, the way of the local settings), the
// destination's digits and the sender (DisparaSMS by default). The sender answers the text and a notice.
struct TEnvioSMSContato
{
    QString fantasia;
    QString cnpj;
    QString serial;
    int servidor = 0;
    QString celular; // the customer's mobile (area code and number)
    std::function<std::pair<QString, QString>(const QString &origem, const QString &destino,
                                              const QString &mensagem)>
        dispara;
};
// The sender, CNPJ and serial of this installation, the SMS way of the local settings and the customer's
// mobile; `dispara` through the gateway of the installation settings.
TEnvioSMSContato EnvioSMSDoSistema(platform::db::Connection &conexao, int idCliente);

enum class ResultadoContato { Gravado, NaoGravado, SMSRecusado };

// Saves the contact: in SMS mode without "Efetuado" the message goes first (a refusal shows the answer and
// "o SMS não foi enviado.", saves nothing and answers SMSRecusado); an accepted one is recorded in TB_SMS at
// once, confirmed, and marks the contact made. Then the row in one transaction ("Dados gravados com
// sucesso." or "Não foi possível gravar os dados."). `agora` is the server's date and time.
ResultadoContato GravaContato(platform::db::Connection &conexao, TContatoAgendado &contato, bool &efetuado,
                              bool modoSMS, const TEnvioSMSContato *envio, const QDateTime &agora);

// "Excluir": a sent SMS is refused; otherwise asks and deletes. True when the row was deleted.
bool ExcluiContato(platform::db::Connection &conexao, const TContatoAgendado &contato);

} // namespace tavil::backoffice
