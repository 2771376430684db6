/*
 * Translates the GNRE enums to and from their texts through constant tables handed to the shared
 * EnumToTexto and TextoToEnum helpers, and through switches where the result is a number or
 * another enum. The service and guide-kind tables serve both directions, so a changed row affects
 * writing and reading together.
 */
#include "fiscal/gnre/gnre_enums.h"

#include "fiscal/enums/conversion.h"

namespace tavil::fiscal::gnre {

namespace {

constexpr CodeRow<TLayOutGNRE> kServicos[] = {
    {"GNRERecepcao", TLayOutGNRE::LayGNRERecepcao},
    {"GNRERetRecepcao", TLayOutGNRE::LayGNRERetRecepcao},
    {"GNREConsultaConfigUF", TLayOutGNRE::LayGNREConsultaConfigUF},
};

constexpr CodeRow<TSchemaGNRE> kSchemas[] = {
    {"Erro", TSchemaGNRE::schErro},
    {"GNRE", TSchemaGNRE::schGNRE},
    {"retGNRE", TSchemaGNRE::schretGNRE},
    {"procGNRE", TSchemaGNRE::schprocGNRE},
    {"consReciGNRE", TSchemaGNRE::schconsReciGNRE},
};

constexpr CodeRow<TTipoGNRE> kTipos[] = {
    {"0", TTipoGNRE::tgSimples},
    {"1", TTipoGNRE::tgMultiplosDoc},
    {"2", TTipoGNRE::tgMultiplasReceitas},
};

} // namespace

QString LayOutGNREParaServico(TLayOutGNRE layout)
{
    return EnumToTexto(layout, kServicos);
}

TLayOutGNRE ServicoParaLayOutGNRE(bool &ok, const QString &servico)
{
    return TextoToEnum(ok, servico, kServicos);
}

TSchemaGNRE LayOutGNREParaSchema(TLayOutGNRE layout)
{
    // No default label, so a compiler can warn when a new layout has no case; a value outside the
    // enum falls through to schErro.
    switch (layout) {
    case TLayOutGNRE::LayGNRERecepcao:
        return TSchemaGNRE::schGNRE;
    case TLayOutGNRE::LayGNRERetRecepcao:
        return TSchemaGNRE::schretGNRE;
    case TLayOutGNRE::LayGNREConsultaConfigUF:
        return TSchemaGNRE::schconsReciGNRE;
    }
    return TSchemaGNRE::schErro;
}

QString SchemaGNREParaTexto(TSchemaGNRE schema)
{
    return EnumToTexto(schema, kSchemas);
}

double VersaoGNREParaNumero(TVersaoGNRE versao)
{
    switch (versao) {
    case TVersaoGNRE::ve100:
        return 1.0;
    case TVersaoGNRE::ve200:
        return 2.0;
    }
    // Reached only by a value outside the enum; VersaoGNREParaTexto then gives "0.00".
    return 0;
}

QString VersaoGNREParaTexto(TVersaoGNRE versao)
{
    // QString::number ignores the user's locale, so 2.0 becomes "2.00" with a point, even where
    // the decimal separator is a comma.
    return QString::number(VersaoGNREParaNumero(versao), 'f', 2);
}

QString TipoGNREParaTexto(TTipoGNRE tipo)
{
    return EnumToTexto(tipo, kTipos);
}

TTipoGNRE TextoParaTipoGNRE(bool &ok, const QString &texto)
{
    return TextoToEnum(ok, texto, kTipos);
}

} // namespace tavil::fiscal::gnre
