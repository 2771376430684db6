#pragma once

#include "platform/xml/certificado_a1.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

namespace tavil::platform::db {
class Connection;
}

// The runs of the Menu Fiscal commands over the generator, without widgets.
namespace tavil::pos {

// "Controle dos DAV": the DAV of the period into "CFE/ControleDAV.txt" under `pastaPrograma` and its signed
// Menu Fiscal XML "CFE/ControleDAV.xml" (file number "VI"). Errors rise to the caller.
void ExecutaControleDAV(platform::db::Connection &conexao, const QDate &dtIni, const QDate &dtFim,
                        const platform::CertificadoA1 &certificado, const QString &espacoNomes,
                        const QString &pastaPrograma, const QDateTime &momento,
                        const std::function<void(const QString &)> &aguarde = {});

} // namespace tavil::pos
