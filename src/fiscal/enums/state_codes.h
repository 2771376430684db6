#pragma once

#include <QString>
#include <QStringList>

namespace tavil::fiscal {

// IBGE code of a state abbreviation, compared exactly (case-sensitive): UFToCodigoUF("SP") is 35,
// UFToCodigoUF("sp") is -1.
int UFToCodigoUF(const QString &uf);

// Abbreviation of an IBGE state code; empty when the code is unknown.
QString CodigoUFToUF(int codigo);

// The 27 abbreviations in the table's order (AC, AL, AP, AM, ... TO).
QStringList UFsBrasil();

// The IANA time zone of a state's capital ("America/Sao_Paulo", "America/Manaus", ...), for the
// offset written in the documents' date-times; empty for an unknown abbreviation (case-sensitive as
// UFToCodigoUF). Callers pass the zone explicitly to the writers: nothing here touches the process's
// own time zone.
QString FusoHorarioUF(const QString &uf);

} // namespace tavil::fiscal
