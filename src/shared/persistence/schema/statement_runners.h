#pragma once

#include <vector>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// The outcome of one statement: the error message (empty for success) and the statement.
class TRetornoExecuteLog
{
public:
    TRetornoExecuteLog(const QString &_aErro, const QString &_aCommand) : Erro(_aErro), m_command(_aCommand)
    {
    }
    QString Erro;
    const QString &Command() const { return m_command; }

private:
    QString m_command;
};

// Runs each entry as one statement of its own, committed at once. A failing entry does not stop the
// run: its failure is returned (statement and message) and the next entry runs. When the program
// folder holds "gerarlog.ini", each entry is first traced into <program folder>/Logs/log_<n>.txt (a
// new file each, readable by its owner only).
std::vector<TRetornoExecuteLog> ExecutarComandos(const QStringList &comandos,
                                                 platform::db::Connection &conexao);

// Whether statements are traced: the program folder holds "gerarlog.ini".
bool RastroLigado();
// With the trace on, writes the statement into <program folder>/Logs/log_<n>.txt (a new file each,
// readable by its owner only); nothing otherwise.
void RastrearComando(const QString &comando);

// Runs the lines as one script in one transaction: statements end at ";" (outside quotes and
// comments). The first failing statement rolls everything back and, unless `silencioso`, raises
// EPersistencia "TAVIL LIB PERSISTENCA: " followed by its message.
void ExecutarScript(const QStringList &linhas, platform::db::Connection &conexao, bool silencioso);

// The statements of a script: split at ";" outside '...' and "..." and comments, trimmed, empty ones
// left out.
QStringList DividirScript(const QString &script);

// Converts a date text between the orders "DD/MM/AAAA", "MM/DD/AAAA" and "AAAA/MM/DD" ("-" read as
// "/"). The output holds the reordered text even when it is no date: then EConvertError is raised. An
// unknown order puts today ("DD/MM/YYYY") into the output and raises EPersistencia "Formato original da
// data errado. A própria data do sistema foi retornada."
void ConverterFormatoData(const QString &data, const QString &formatoOrigem, const QString &formatoDestino,
                          QString &saida);
// The same for date-times ("DD/MM/AAAA HH:MM:SS" ...): the date part is reordered, the time part kept.
void ConverterFormatoDataHora(const QString &dataHora, const QString &formatoOrigem,
                              const QString &formatoDestino, QString &saida);

// The text without its line breaks ("\r\n" pairs, and lone "\n" or "\r").
QString RemoverQuebrasDeLinha(const QString &texto);

} // namespace tavil::shared
