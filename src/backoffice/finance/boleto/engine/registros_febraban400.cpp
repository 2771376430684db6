#include "backoffice/finance/boleto/engine/registros_febraban400.h"

#include "backoffice/finance/boleto/engine/fontes_registro.h"

namespace tavil::backoffice::boleto {

QString Header400(std::span<const TCampoRegistro> corpo, const TContextoRegistro &contexto)
{
    static const TCampoRegistro abertura[] = {
        {1, 11, TTipoCampo::Texto, u"01REMESSA01"},
        {12, 15, TTipoCampo::Texto, u"COBRANCA"},
    };
    return MontaRegistro({abertura, corpo}, contexto, 400);
}

QString Trailer400(const TContextoRegistro &contexto)
{
    static const TCampoRegistro campos[] = {
        {1, 1, TTipoCampo::Texto, u"9"},
        {2, 393, TTipoCampo::Texto},
        {395, 6, TTipoCampo::Numero, nullptr, fontes::sequencia},
    };
    return MontaRegistro(campos, contexto, 400);
}

} // namespace tavil::backoffice::boleto
