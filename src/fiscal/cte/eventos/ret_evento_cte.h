#pragma once

#include <vector>

#include <QString>

#include "fiscal/cte/eventos/evento_cte.h"

namespace tavil::fiscal::cte {

// Reads a CT-e event text: a signed eventoCTe, the authority's answer (retEventoCTe, retEnvEvento) or
// a stored procEventoCTe holding both. Dates are read as local wall-clock times, any offset dropped.
class TRetEventoCTe
{
public:
    QString XML;
    QString versao;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    int cStat = 0;
    QString xMotivo;
    TInfEventoCollectionItem Evento;
    std::vector<TInfEventoCollectionItem> retEvento;

    // True when an event or an answer root was read; never raises.
    bool LerXml();
};

} // namespace tavil::fiscal::cte
