#pragma once

#include <functional>

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::posprinter {
class TFscPosPrinter;
}

// The cash drawer of the point of sale, without widgets: its settings and the opening by command through
// the receipt-printer component.
namespace tavil::pos {

struct TConfigGaveta
{
    bool porComando = false; // NFCE_GAVETA_USAR_COMANDO not 0
    QString porta;           // NFCE_PORTA_IMPRESSORA
    int modelo = 0;          // NFCE_MODELO_IMPRESSORA: the command language's index
    int tempoOn = 50;        // NFCE_GAVETA_ON
    int tempoOff = 200;      // NFCE_GAVETA_OFF
    bool invertido = false;  // NFCE_GAVETA_INVERTIDO not 0
    QString comandoAbrir;    // NFCE_GAVETA_COMANDO_ABRIR: a text with one "%s" for the drawer
    QString numeroGaveta;    // NFCE_NUMERO_GAVETA
};

// Reads a drawer setting: the station file's GAVETA section (as the settings screen keeps it), else the
// parameter of the same name.
using TLeitorGaveta = std::function<QString(const QString &chave)>;
TLeitorGaveta LeitorGaveta(platform::db::Connection &conexao, const QString &arquivoEstacao);

// The drawer settings; false with a message naming the key and its value when a number is not one.
bool LeConfigGaveta(const TLeitorGaveta &le, TConfigGaveta &config, QString *erro);

// The stored command with its placeholder ("%s") replaced by the drawer number as plain text.
QString ComandoAbrirGaveta(const QString &formato, const QString &numeroGaveta);

// Opens the drawer through the printer by command; an empty port sends nothing (false). The printer is
// deactivated afterwards, also on error (the error goes on).
bool AbreGavetaComando(const TConfigGaveta &config, platform::posprinter::TFscPosPrinter &impressora);

} // namespace tavil::pos
