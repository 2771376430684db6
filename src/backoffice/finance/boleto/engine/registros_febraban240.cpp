#include "backoffice/finance/boleto/engine/registros_febraban240.h"

namespace tavil::backoffice::boleto {

namespace {

QString comMoldura(std::span<const TCampoRegistro> moldura, std::span<const TCampoRegistro> corpo,
                   const TContextoRegistro &contexto)
{
    return MontaRegistro({moldura, corpo}, contexto, 240);
}

QString moldura0a9(const TPerfilFebraban240 &perfil, const char16_t *lote, const char16_t *tipo,
                   std::span<const TCampoRegistro> corpo, const TContextoRegistro &contexto)
{
    const TCampoRegistro moldura[] = {
        perfil.Banco,
        {4, 4, TTipoCampo::Texto, lote},
        {8, 1, TTipoCampo::Texto, tipo},
        {9, 9, TTipoCampo::Texto},
    };
    return comMoldura(moldura, corpo, contexto);
}

} // namespace

QString HeaderArquivo240(const TPerfilFebraban240 &perfil, std::span<const TCampoRegistro> corpo,
                         const TContextoRegistro &contexto)
{
    return moldura0a9(perfil, u"0000", u"0", corpo, contexto);
}

QString HeaderLote240(const TPerfilFebraban240 &perfil, std::span<const TCampoRegistro> corpo,
                      const TContextoRegistro &contexto)
{
    const TCampoRegistro moldura[] = {
        perfil.Banco,
        {4, 4, TTipoCampo::Texto, u"0001"},
        {8, 1, TTipoCampo::Texto, u"1"},
    };
    return comMoldura(moldura, corpo, contexto);
}

QString Segmento240(const TPerfilFebraban240 &perfil, const char16_t *letra, TFonteCampo sequencia,
                    std::span<const TCampoRegistro> corpo, const TContextoRegistro &contexto)
{
    const TCampoRegistro moldura[] = {
        perfil.Banco,
        {4, 4, TTipoCampo::Texto, u"0001"},
        {8, 1, TTipoCampo::Texto, u"3"},
        {9, 5, TTipoCampo::Numero, nullptr, sequencia},
        {14, 1, TTipoCampo::Texto, letra},
        {15, 1, TTipoCampo::Texto},
        {16, 2, TTipoCampo::Texto, nullptr, perfil.Movimento},
    };
    return comMoldura(moldura, corpo, contexto);
}

QString TrailerLote240(const TPerfilFebraban240 &perfil, std::span<const TCampoRegistro> corpo,
                       const TContextoRegistro &contexto)
{
    return moldura0a9(perfil, u"0001", u"5", corpo, contexto);
}

QString TrailerArquivo240(const TPerfilFebraban240 &perfil, std::span<const TCampoRegistro> corpo,
                          const TContextoRegistro &contexto)
{
    return moldura0a9(perfil, u"9999", u"9", corpo, contexto);
}

} // namespace tavil::backoffice::boleto
