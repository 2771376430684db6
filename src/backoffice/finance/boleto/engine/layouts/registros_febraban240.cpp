#include "backoffice/finance/boleto/engine/layouts/registros_febraban240.h"

#include <array>

#include "backoffice/finance/boleto/engine/layouts/fontes_registro.h"

namespace tavil::backoffice::boleto {

namespace {

QString comMoldura(std::span<const TCampoRegistro> moldura, std::span<const TCampoRegistro> corpo,
                   const TContextoRegistro &contexto)
{
    return MontaRegistro({moldura, corpo}, contexto, 240);
}

// Positions 1-17 of a detail segment.
std::array<TCampoRegistro, 7> molduraSegmento(const TPerfilFebraban240 &perfil, const char16_t *letra,
                                              TFonteCampo sequencia)
{
    return {{
        perfil.Banco,
        {4, 4, TTipoCampo::Texto, u"0001"},
        {8, 1, TTipoCampo::Texto, u"3"},
        {9, 5, TTipoCampo::Numero, nullptr, sequencia},
        {14, 1, TTipoCampo::Texto, letra},
        {15, 1, TTipoCampo::Texto},
        {16, 2, TTipoCampo::Texto, nullptr, perfil.Movimento},
    }};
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
    return comMoldura(molduraSegmento(perfil, letra, sequencia), corpo, contexto);
}

QString SegmentoQ240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                     std::span<const TCampoRegistro> resto, const TContextoRegistro &contexto)
{
    const TSacadoSegmentoQ &s = perfil.SacadoQ;
    const TCampoRegistro sacado[] = {
        {18, 1, TTipoCampo::Texto, nullptr, s.Inscricao},
        {19, 15, TTipoCampo::Numero, nullptr, fontes::cnpjCpfSacado},
        {34, 40, TTipoCampo::Texto, nullptr, s.Nome},
        {74, 40, TTipoCampo::Texto, nullptr, s.Endereco},
        {114, 15, TTipoCampo::Texto, nullptr, s.Bairro},
        {129, 8, TTipoCampo::Texto, nullptr, s.Cep},
        {137, 15, TTipoCampo::Texto, nullptr, s.Cidade},
        {152, 2, TTipoCampo::Texto, nullptr, fontes::ufSacado},
    };
    return MontaRegistro({molduraSegmento(perfil, u"Q", sequencia), sacado, resto}, contexto, 240);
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
