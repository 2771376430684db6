/*
 * Holds the CT-e settings on top of the base configuration, moves them to and from the INI section
 * "CTe" and works out the folders for CT-e, number-voiding and event files. The constructor ties
 * the base to that section and to the services table, and the path methods then combine the
 * configured base folders with a literal, the issuer's data and a date through GetPath. Saving
 * writes the base keys before the CT-e ones, while loading checks the two enumerated keys before
 * it touches any member.
 */
#include "fiscal/cte/cte_configuracoes.h"

#include <QDir>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/webservices/fsc_dfe.h"
#include "platform/ini/ini_file.h"

namespace tavil::fiscal::cte {

namespace {

const QString kSecaoCTe = QStringLiteral("CTe");

// An empty folder stays empty, since adding a slash would turn it into the root "/". "/x" becomes
// "/x/", and "/x/" is left alone.
QString comBarra(const QString &pasta)
{
    QString p = pasta;
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// An enumeration stored as its position; a position outside it is refused with the key's name.
int posicaoLida(platform::IniFile &ini, const QString &chave, int atual, int maximo)
{
    // The current position is passed as the default text, so it goes through the same check as a
    // stored value.
    const QString texto = ini.ReadString(kSecaoCTe, chave, QString::number(atual)).trimmed();
    bool ok = false;
    const int v = texto.toInt(&ok);
    // With maximo 2, the texts "3", "-1", "abc" and an empty one are all refused; "0" to "2" pass.
    if (!ok || v < 0 || v > maximo)
        throw EFscException(QStringLiteral("Valor inválido para %1 na seção [%2]: \"%3\" (use de 0 a %4).")
                                .arg(chave, kSecaoCTe, texto)
                                .arg(maximo));
    return v;
}

} // namespace

void TGeralConfCTe::SetModeloDF(TModeloCTe modelo)
{
    m_modelo = modelo;
    m_codigo = ModeloCTeToStr(modelo).toInt();
}

TConfiguracoesCTe::TConfiguracoesCTe(TConfiguracoesNFe &dados, const TFscDFe *owner)
    : TConfiguracoes(dados, owner)
{
    SessaoIni = kSecaoCTe;
    WebServices.ResourceName = QStringLiteral("FscCTeServicos");
}

QString TConfiguracoesCTe::GetPathCTe(platform::TDateTime data, const QString &cnpj, const QString &ie,
                                      int modelo)
{
    QString literal;
    switch (modelo) {
    case 0:
        // Without an owner there is no model word to ask for, so "CTe" is used.
        literal = Owner() ? Owner()->GetNomeModeloDFe() : QStringLiteral("CTe");
        break;
    case 57:
        literal = QStringLiteral("CTe");
        break;
    case 64:
        literal = QStringLiteral("GTVe");
        break;
    case 67:
        literal = QStringLiteral("CTeOS");
        break;
    default:
        break;
    }
    // A code outside the models gives neither literal nor model word (an empty word adds no folder).
    return GetPath(ArquivosCTe.PathCTe, literal, cnpj, ie, data, literal, true);
}

QString TConfiguracoesCTe::GetPathInuCTe(platform::TDateTime data, const QString &cnpj, const QString &ie)
{
    return GetPath(Arquivos.PathInu, QStringLiteral("Inu"), cnpj, ie, data);
}

QString TConfiguracoesCTe::GetPathEventoCTe(TfscTpEvento tipoEvento, const QString &cnpj, const QString &ie,
                                            platform::TDateTime data)
{
    QString pasta = GetPath(Arquivos.PathEvento, QStringLiteral("Evento"), cnpj, ie, data);
    if (Arquivos.AdicionarLiteral) {
        const QString nome = TpEventoToNome(tipoEvento);
        if (!nome.isEmpty())
            pasta = comBarra(pasta) + nome;
    }
    // The event's level was appended after GetPath returned, so the full chain of folders is
    // created here.
    QDir().mkpath(pasta);
    return pasta;
}

void TConfiguracoesCTe::GravarIni(platform::IniFile &ini) const
{
    TConfiguracoes::GravarIni(ini);
    const auto falha = [] { throw EFscException(QStringLiteral("Não foi possível gravar o arquivo INI.")); };
    // Enumerations are stored as positions, so reordering their values changes the meaning of
    // files already saved. The first write that fails skips the rest and raises.
    if (!ini.WriteInteger(kSecaoCTe, QStringLiteral("ModeloDF"), int(GeralCTe.ModeloDF())) ||
        !ini.WriteInteger(kSecaoCTe, QStringLiteral("VersaoDF"), int(GeralCTe.VersaoDF)) ||
        !ini.WriteBool(kSecaoCTe, QStringLiteral("SalvarApenasCTeProcessados"),
                       ArquivosCTe.SalvarApenasCTeProcessados) ||
        !ini.WriteBool(kSecaoCTe, QStringLiteral("EmissaoPathCTe"), ArquivosCTe.EmissaoPathCTe) ||
        !ini.WriteString(kSecaoCTe, QStringLiteral("PathCTe"), ArquivosCTe.PathCTe))
        falha();
}

void TConfiguracoesCTe::LerIni(platform::IniFile &ini)
{
    // The CT-e model and version are checked before anything is changed.
    const int modelo = posicaoLida(ini, QStringLiteral("ModeloDF"), int(GeralCTe.ModeloDF()), 2);
    // The limit 2 is the highest position accepted; a layout version placed after it needs this
    // raised too.
    const int versao = posicaoLida(ini, QStringLiteral("VersaoDF"), int(GeralCTe.VersaoDF), 2);
    TConfiguracoes::LerIni(ini);
    // Going through the setter also refreshes the numeric model code.
    GeralCTe.SetModeloDF(TModeloCTe(modelo));
    GeralCTe.VersaoDF = TVersaoCTe(versao);
    ArquivosCTe.SalvarApenasCTeProcessados = ini.ReadBool(
        kSecaoCTe, QStringLiteral("SalvarApenasCTeProcessados"), ArquivosCTe.SalvarApenasCTeProcessados);
    ArquivosCTe.EmissaoPathCTe =
        ini.ReadBool(kSecaoCTe, QStringLiteral("EmissaoPathCTe"), ArquivosCTe.EmissaoPathCTe);
    ArquivosCTe.PathCTe = ini.ReadString(kSecaoCTe, QStringLiteral("PathCTe"), ArquivosCTe.PathCTe);
}

void TConfiguracoesCTe::Assign(const TConfiguracoesCTe &origem)
{
    if (&origem == this)
        return;
    Dados = origem.Dados;
    Geral = origem.Geral;
    WebServices = origem.WebServices;
    Certificados = origem.Certificados;
    Arquivos = origem.Arquivos;
    // Copies the model together with its code, so the pair stays in step.
    GeralCTe = origem.GeralCTe;
    ArquivosCTe = origem.ArquivosCTe;
}

} // namespace tavil::fiscal::cte
