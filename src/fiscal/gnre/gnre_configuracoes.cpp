/*
 * Carries the GNRE settings between memory and an INI file and copies them from one instance to
 * another. The shared part is delegated to the base configuration, which runs first in each case;
 * the GNRE keys then go to the section whose name the base holds in SessaoIni, so both parts live
 * in one section.
 */
#include "fiscal/gnre/gnre_configuracoes.h"

#include "platform/ini/ini_file.h"

namespace tavil::fiscal::gnre {

TConfiguracoesGNRE::TConfiguracoesGNRE(TConfiguracoes &base) : Base(base) {}

QString TConfiguracoesGNRE::GetPathGNRE(platform::TDateTime data, const QString &cnpj, const QString &ie)
{
    return Base.GetPath(Arquivos.PathGNRE, QStringLiteral("GNRE"), cnpj, ie, data, QStringLiteral("GNRE"));
}

void TConfiguracoesGNRE::GravarIni(platform::IniFile &ini) const
{
    Base.GravarIni(ini);
    const QString &s = Base.SessaoIni;
    bool ok = ini.WriteInteger(s, QStringLiteral("VersaoDF"), int(Geral.VersaoDF));
    // The new call stands to the left of `&& ok`, so an earlier failure can't short-circuit it:
    // each key is attempted and the error is raised once, after the last one.
    ok = ini.WriteBool(s, QStringLiteral("SalvarApenasGNREProcessadas"),
                       Arquivos.SalvarApenasGNREProcessadas) &&
         ok;
    ok = ini.WriteBool(s, QStringLiteral("EmissaoPathGNRE"), Arquivos.EmissaoPathGNRE) && ok;
    ok = ini.WriteString(s, QStringLiteral("PathGNRE"), Arquivos.PathGNRE) && ok;
    ok = ini.WriteString(s, QStringLiteral("PathArqTXT"), Arquivos.PathArqTXT) && ok;
    ok = ini.WriteBool(s, QStringLiteral("SalvarTXT"), Arquivos.SalvarTXT) && ok;
    if (!ok)
        throw EFscException(QStringLiteral("Erro ao gravar a configuração: ") + ini.lastError());
}

void TConfiguracoesGNRE::LerIni(platform::IniFile &ini)
{
    Base.LerIni(ini);
    const QString &s = Base.SessaoIni;
    // The current value serves as the default. Only the ordinals of the two versions, 0 and 1, are
    // accepted; an entry of 7 leaves VersaoDF as it was instead of casting to a value outside the
    // enum.
    const int versao = ini.ReadInteger(s, QStringLiteral("VersaoDF"), int(Geral.VersaoDF));
    if (versao == int(TVersaoGNRE::ve100) || versao == int(TVersaoGNRE::ve200))
        Geral.VersaoDF = TVersaoGNRE(versao);
    Arquivos.SalvarApenasGNREProcessadas =
        ini.ReadBool(s, QStringLiteral("SalvarApenasGNREProcessadas"), Arquivos.SalvarApenasGNREProcessadas);
    Arquivos.EmissaoPathGNRE = ini.ReadBool(s, QStringLiteral("EmissaoPathGNRE"), Arquivos.EmissaoPathGNRE);
    Arquivos.PathGNRE = ini.ReadString(s, QStringLiteral("PathGNRE"), Arquivos.PathGNRE);
    Arquivos.PathArqTXT = ini.ReadString(s, QStringLiteral("PathArqTXT"), Arquivos.PathArqTXT);
    Arquivos.SalvarTXT = ini.ReadBool(s, QStringLiteral("SalvarTXT"), Arquivos.SalvarTXT);
}

void TConfiguracoesGNRE::Assign(TConfiguracoesGNRE &origem)
{
    if (&origem == this)
        return;
    Base.Assign(origem.Base, false);
    Geral = origem.Geral;
    Arquivos = origem.Arquivos;
}

} // namespace tavil::fiscal::gnre
