/*
 * Runs statements singly or as one script, and converts date texts between three orders.
 * ExecutarComandos gives every entry a query of its own and collects the failures, whereas
 * ExecutarScript cuts the text with DividirScript and runs the pieces in one transaction. The two
 * date converters share one path: partesData cuts by position, juntarData joins in the new order,
 * and the text is then parsed only to see whether it is a real date.
 */
#include "shared/persistence/schema/statement_runners.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/core/convert_error.h"
#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/persistence/schema/crud_object.h"
#include "shared/persistence/schema/ddl_types.h"

namespace tavil::shared {

using namespace platform;

bool RastroLigado()
{
    return QFileInfo::exists(programFolder() + QStringLiteral("/gerarlog.ini"));
}

// The marker file is looked for at each call, so tracing can be switched while the program runs.
void RastrearComando(const QString &comando)
{
    if (!RastroLigado())
        return;
    const QString pasta = programFolder();
    QDir(pasta).mkpath(QStringLiteral("Logs"));
    for (;;) {
        QFile arquivo(QStringLiteral("%1/Logs/log_%2.txt")
                          .arg(pasta)
                          .arg(QRandomGenerator::global()->bounded(12345678)));
        // NewOnly refuses a file that exists, so a number drawn twice does not overwrite a trace;
        // the loop then draws another.
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            arquivo.write(comando.toUtf8());
            return;
        }
        if (!arquivo.exists())
            return; // the folder cannot be written: no trace
    }
}

namespace {

// The day, month and year texts of a date text in one of the three orders; false for another order.
bool partesData(const QString &data, const QString &formato, QString *dia, QString *mes, QString *ano)
{
    // Pieces are taken by position and the separators are not looked at: with AAAA/MM/DD,
    // "2024/03/05" gives year 2024, month 03 and day 05.
    if (formato == QLatin1String("DD/MM/AAAA")) {
        *dia = data.mid(0, 2);
        *mes = data.mid(3, 2);
        *ano = data.mid(6, 4);
    } else if (formato == QLatin1String("MM/DD/AAAA")) {
        *mes = data.mid(0, 2);
        *dia = data.mid(3, 2);
        *ano = data.mid(6, 4);
    } else if (formato == QLatin1String("AAAA/MM/DD")) {
        *ano = data.mid(0, 4);
        *mes = data.mid(5, 2);
        *dia = data.mid(8, 2);
    } else {
        return false;
    }
    return true;
}

bool juntarData(const QString &formato, const QString &dia, const QString &mes, const QString &ano,
                QString *saida)
{
    const QString barra = QStringLiteral("/");
    if (formato == QLatin1String("DD/MM/AAAA"))
        *saida = dia + barra + mes + barra + ano;
    else if (formato == QLatin1String("MM/DD/AAAA"))
        *saida = mes + barra + dia + barra + ano;
    else if (formato == QLatin1String("AAAA/MM/DD"))
        *saida = ano + barra + mes + barra + dia;
    else
        return false;
    return true;
}

[[noreturn]] void formatoErrado(QString &saida, const QString &hoje)
{
    saida = hoje;
    throw EPersistencia(
        QStringLiteral("Formato original da data errado. A própria data do sistema foi retornada."));
}

// Reorders the date part; returns the day/month/year text to check.
QString reordenar(const QString &data, const QString &origem, const QString &destino, QString &saida,
                  const QString &hoje)
{
    // Only the first ten characters of each format count, so both converters can pass their
    // formats whole.
    QString dia, mes, ano;
    if (!partesData(data, origem.left(10), &dia, &mes, &ano) ||
        !juntarData(destino.left(10), dia, mes, ano, &saida))
        formatoErrado(saida, hoje);
    return dia + QLatin1Char('/') + mes + QLatin1Char('/') + ano;
}

} // namespace

std::vector<TRetornoExecuteLog> ExecutarComandos(const QStringList &comandos, db::Connection &conexao)
{
    std::vector<TRetornoExecuteLog> falhas;
    for (const QString &comando : comandos) {
        try {
            // Traced before it runs, so a statement that fails is in the trace too.
            RastrearComando(comando);
            db::Query q(conexao, comando);
            q.execute();
        } catch (const std::exception &e) {
            falhas.emplace_back(textoErro(e), comando);
        }
    }
    return falhas;
}

// Scans once, gathering text in atual until a ";" outside quotes and comments: "a; b;; c" gives
// "a", "b" and "c", the last one without needing a ";".
QStringList DividirScript(const QString &script)
{
    QStringList comandos;
    QString atual;
    const int n = int(script.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) { // a quoted text, doubled quotes included
            // A doubled quote needs no case of its own: 'a''b' is read as two quoted texts in a
            // row, both copied whole. An unclosed quote takes the rest of the script.
            const int fim = script.indexOf(c, i + 1);
            const int ate = fim < 0 ? n - 1 : fim;
            atual += script.mid(i, ate - i + 1);
            i = ate;
        } else if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            const int fim = script.indexOf(QLatin1Char('\n'), i);
            // i stops on the line break, which the loop then steps over; the break added to atual
            // stands in for it.
            i = fim < 0 ? n : fim;
            atual += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const int fim = script.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? n : fim + 1;
            atual += QLatin1Char(' ');
        } else if (c == QLatin1Char(';')) {
            if (!atual.trimmed().isEmpty())
                comandos << atual.trimmed();
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.trimmed().isEmpty())
        comandos << atual.trimmed();
    return comandos;
}

void ExecutarScript(const QStringList &linhas, db::Connection &conexao, bool silencioso)
{
    try {
        // Declared inside the try so that it is gone, and its work undone, before the handler
        // runs.
        db::Transaction transacao(conexao);
        for (const QString &comando : DividirScript(linhas.join(QLatin1Char('\n')))) {
            db::Query q(conexao, comando, &transacao);
            q.execute();
        }
        transacao.commit();
    } catch (const std::exception &e) { // the transaction rolled back on the way out
        if (!silencioso)
            throw EPersistencia(QStringLiteral("TAVIL LIB PERSISTENCA: ") + textoErro(e));
    }
}

void ConverterFormatoData(const QString &data, const QString &formatoOrigem, const QString &formatoDestino,
                          QString &saida)
{
    // Working on a copy lets data and saida be the same variable.
    QString texto = data;
    texto.replace(QLatin1Char('-'), QLatin1Char('/'));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // reordenar looks at ten characters only, so a longer format has to be refused here.
    if (formatoOrigem.size() != 10 || formatoDestino.size() != 10)
        formatoErrado(saida, hoje);
    // The parsed date is dropped; the call is there for the error it raises, by which time saida
    // is filled.
    StrToDate(reordenar(texto, formatoOrigem, formatoDestino, saida, hoje));
}

void ConverterFormatoDataHora(const QString &dataHora, const QString &formatoOrigem,
                              const QString &formatoDestino, QString &saida)
{
    QString texto = dataHora;
    texto.replace(QLatin1Char('-'), QLatin1Char('/'));
    const QString hoje = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    static const QString sufixo = QStringLiteral(" HH:MM:SS");
    if (!formatoOrigem.endsWith(sufixo) || !formatoDestino.endsWith(sufixo) || formatoOrigem.size() != 19 ||
        formatoDestino.size() != 19)
        formatoErrado(saida, hoje);
    // The time keeps its leading space: "05/03/2024 14:30:00" gives " 14:30:00", appended as it
    // is.
    const QString hora = texto.mid(10, 11);
    const QString data = reordenar(texto.left(10), formatoOrigem, formatoDestino, saida, hoje);
    saida += hora;
    StrToDateTime(data + hora);
}

// Nothing replaces a break, so a line ending in "ID" followed by one starting with "from" gives
// "IDfrom"; the lines must carry their own spaces.
QString RemoverQuebrasDeLinha(const QString &texto)
{
    QString saida = texto;
    saida.remove(QStringLiteral("\r\n"));
    saida.remove(QLatin1Char('\n'));
    saida.remove(QLatin1Char('\r'));
    return saida;
}

} // namespace tavil::shared
