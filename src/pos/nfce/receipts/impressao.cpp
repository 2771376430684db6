/*
 * Turns the NFCE section of a station settings file into printer settings, applies them to report
 * templates as roll or A4 pages, fills in the emitter's data and works out a state's NFC-e
 * addresses. Settings go from TChavesImpressao::Le through DaEstacao into a TImpressao, whose
 * configuring methods then change the report they are given in place. The address functions use
 * none of that state: they read the service table, and the consultation address joins a host taken
 * from it to a path listed here. Printing failures found here are raised as ErroImpressao.
 */
#include "pos/nfce/receipts/impressao.h"

#include <QImage>

#include "fiscal/nfe/model/nfe_document_tree.h"
#include "fiscal/webservices/tabela_servicos.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "platform/print/printer_queues.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "shared/routines/db/database_globals.h"

namespace tavil::pos {

namespace {

const QString kSecao = QStringLiteral("NFCE");

QString texto(platform::IniFile &ini, const char *chave, const QString &padrao)
{
    // Trimming comes before the test, so a key that holds only blanks also gets the default.
    const QString v = ini.ReadString(kSecao, QString::fromLatin1(chave)).trimmed();
    return v.isEmpty() ? padrao : v;
}

int inteiro(platform::IniFile &ini, const char *chave, int padrao)
{
    // A written 0 cannot be told from a missing key: VIASIMPRESSAOCFE=0 gives 1 copy. Negative
    // numbers pass through unchanged.
    const int v = ini.ReadInteger(kSecao, QString::fromLatin1(chave), 0);
    return v == 0 ? padrao : v;
}

} // namespace

TChavesImpressao TChavesImpressao::Le(const QString &arquivoIni)
{
    TChavesImpressao c;
    // Without a file name the member initialisers are the result. The defaults passed below repeat
    // them, so keep the two in step or an empty name and an empty file will give different
    // settings.
    if (arquivoIni.isEmpty())
        return c;
    platform::IniFile ini(arquivoIni);
    c.Impressora = ini.ReadString(kSecao, QStringLiteral("IMPRESSORA")).trimmed();
    // The comparison is exact, so "s" or "SIM" means false and not the default.
    c.MiniImpressora = texto(ini, "MINIIMPRESSORA", QStringLiteral("S")) == QLatin1String("S");
    c.Mini58mm = texto(ini, "MINIIMPRESSORA58MM", QStringLiteral("S")) == QLatin1String("S");
    c.MargemEsquerda = inteiro(ini, "MARGEMESQUERDA", 0);
    c.ViasImpressaoCfe = inteiro(ini, "VIASIMPRESSAOCFE", 1);
    c.ViasPrazo = inteiro(ini, "VIASPRAZO", 0);
    return c;
}

TImpressao::TImpressao(platform::db::Connection *pConnection, int iMargemEsquerda, bool bMiniImpressora,
                       const QString &sNomeImpressora)
    : NomeImpressora(sNomeImpressora), MargemEsquerda(iMargemEsquerda), MiniImpressora(bMiniImpressora),
      Connection(pConnection)
{
}

TImpressao TImpressao::DaEstacao(platform::db::Connection *pConnection, const QString &arquivoIni)
{
    // If the station's own file name is empty too, Le gives its defaults and Impressora stays
    // empty, which VerificaImpressoraInstalada reports later.
    const TChavesImpressao c =
        TChavesImpressao::Le(arquivoIni.isEmpty() ? TCFeDados::sArquivoIni : arquivoIni);
    TImpressao i(pConnection, c.MargemEsquerda, c.MiniImpressora, c.Impressora);
    i.Mini58mm = c.Mini58mm;
    return i;
}

platform::db::Connection &TImpressao::Conexao() const
{
    // Resolved on each call and not in the constructor, so an object built with a null pointer can
    // exist before the main connection does.
    if (Connection)
        return *Connection;
    if (!shared::ConexaoPrincipal)
        throw ErroImpressao(QStringLiteral("Sem conexão com o banco de dados."));
    return *shared::ConexaoPrincipal;
}

void TImpressao::VerificaImpressoraInstalada(const QString &documento) const
{
    if (NomeImpressora.isEmpty())
        throw ErroImpressao(
            QStringLiteral("Impressora não configurada.[n]Favor configurar uma impressora para imprimir ") +
            documento + QLatin1Char('.'));
    for (const platform::print::PrinterQueue &fila : platform::print::listPrinterQueues()) {
        if (fila.name == NomeImpressora)
            return;
    }
    throw ErroImpressao(
        QStringLiteral(
            "Impressora configurada não foi localizada.[n]Configure uma nova impressora para imprimir ") +
        documento + QLatin1Char('.'));
}

void ConfiguraPaginaRolo(platform::report::ReportPage &pagina, int margemEsquerda, bool mini58mm)
{
    // The unprinted strip is split evenly on both sides and the station's margin is added on the
    // left. With a margin of 3 on the 80 mm roll, borda is (80 - 72) / 2 = 4, giving left 7, right
    // 4 and paper 83, which leaves 83 - 7 - 4 = 72 to print on. On the 58 mm roll borda is 5, and
    // 61 - 8 - 5 leaves 48.
    const double rolo = mini58mm ? kLarguraRolo58 : kLarguraRolo80;
    const double impressa = mini58mm ? kLarguraImpressa58 : kLarguraImpressa80;
    const double borda = (rolo - impressa) / 2;
    pagina.landscape = false;
    pagina.leftMargin = margemEsquerda + borda;
    pagina.rightMargin = borda;
    pagina.paperWidth = margemEsquerda + rolo;
    pagina.endless = true;
}

void ConfiguraPaginaA4(platform::report::ReportPage &pagina)
{
    // Margins and orientation are left as the template has them; callers set the left margin
    // themselves afterwards.
    pagina.paperWidth = 210;
    pagina.paperHeight = 297;
    pagina.endless = false;
}

void TImpressao::ConfiguraImpressaoGeral(platform::report::Report &relatorio) const
{
    for (int n = 1; n <= 5; ++n) {
        // A template need not have all five pages; the missing ones are skipped.
        platform::report::ReportPage *p = relatorio.findPage(QStringLiteral("Page%1").arg(n));
        if (!p)
            continue;
        // Pages 1 and 2 are the 80 mm layouts, 3 and 4 the 58 mm ones (a page may say otherwise by its
        // printed width, which the layouts fix).
        const bool pagina58 = p->paperWidth < kLarguraRolo80 - 1;
        // The roll width comes from the page itself and not from Mini58mm, and it has to be read
        // before ConfiguraPaginaRolo overwrites paperWidth. Page5 keeps its template settings on a
        // roll printer, as Page3 and Page4 do on an A4 one.
        if (MiniImpressora && n <= 4) {
            ConfiguraPaginaRolo(*p, MargemEsquerda, pagina58);
        } else if (!MiniImpressora && (n <= 2 || n == 5)) {
            ConfiguraPaginaA4(*p);
            p->leftMargin = MargemEsquerda;
        }
    }
}

std::vector<std::pair<QString, QString>> ValoresEmitente()
{
    // The area code and number are trimmed first, so a blank area code counts as none: "71" and
    // "1234" give "(71) 1234", while " " and "1234" give "1234".
    const QString ddd = TEmitente::DDD_COMER.trimmed();
    const QString fone = TEmitente::FONE_COMER.trimmed();
    const std::pair<const char *, QString> valores[] = {
        {"CNPJ", TEmitente::CNPJ},
        {"NomeRazao", TEmitente::NOME},
        {"NomeFantasia", TEmitente::NOME_FANTA},
        {"EndLogradouro", TEmitente::END_TIPO.trimmed() + QLatin1Char(' ') + TEmitente::END_LOGRAD.trimmed()},
        {"EndNumero", TEmitente::END_NUMERO},
        {"EndComplemento", TEmitente::END_COMPLE},
        {"EndBairro", TEmitente::END_BAIRRO},
        {"EndIdCidade", TEmitente::ID_CIDADE > 0 ? QString::number(TEmitente::ID_CIDADE) : QString()},
        {"EndCidade", TEmitente::CIDADE},
        {"EndUF", TEmitente::UF},
        {"EndCEP", TEmitente::END_CEP},
        {"IE", TEmitente::INSC_ESTAD},
        {"IM", TEmitente::INSC_MUNIC},
        {"Fone", ddd.isEmpty() ? fone : QStringLiteral("(%1) %2").arg(ddd, fone)},
    };
    std::vector<std::pair<QString, QString>> r;
    // This trim also removes the space EndLogradouro is left with when the street's type or name
    // is blank.
    for (const auto &[nome, valor] : valores)
        r.emplace_back(QString::fromLatin1(nome), valor.trimmed());
    return r;
}

void VariaveisEmitente(platform::report::Report &relatorio)
{
    for (const auto &[nome, valor] : ValoresEmitente())
        relatorio.setVariable(nome, valor);
}

void TImpressao::ConfiguraEmitente(platform::report::Report &relatorio) const
{
    VariaveisEmitente(relatorio);
    using platform::report::ObjectKind;
    using platform::report::PictureObject;
    platform::report::ReportObject *objeto =
        relatorio.findObject(Mini58mm ? QStringLiteral("imgLogo2") : QStringLiteral("imgLogo"));
    // The database is read only if the template has this object and it is a picture, so a template
    // without a logo needs no connection here. The kind test is also what allows the static_cast
    // below.
    if (objeto && objeto->kind() == ObjectKind::Picture) {
        platform::db::Connection &c = Conexao();
        platform::db::Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(c, QStringLiteral("select EMI.LOGO from V_EMITENTE EMI"), &t);
        q.open();
        // Starts as a null image and is assigned even when there is no row or the column is null,
        // so a picture the template came with is cleared.
        QImage logo;
        if (!q.eof() && !q.field(0).isNull())
            logo.loadFromData(q.field(0).asBytes());
        q.close();
        t.commit();
        static_cast<PictureObject *>(objeto)->image = logo;
    }
    // Both pages are hidden before one is shown; if the template lacks the wanted page, neither is
    // visible. Other pages keep their visibility.
    for (const char *nome : {"Page1", "Page2"})
        if (platform::report::ReportPage *p = relatorio.findPage(QString::fromLatin1(nome)))
            p->visible = false;
    if (platform::report::ReportPage *p =
            relatorio.findPage(Mini58mm ? QStringLiteral("Page2") : QStringLiteral("Page1")))
        p->visible = true;
}

void ConfiguraPaginaImpressora(const QString &arquivoIni, platform::report::Report &relatorio)
{
    platform::report::ReportPage *p = relatorio.findPage(QStringLiteral("Page1"));
    if (!p)
        return;
    // Unlike DaEstacao, an empty name does not fall back to the station's file: Le's defaults
    // apply, which means a 58 mm roll. The width comes from the settings here, not from the page
    // as in ConfiguraImpressaoGeral.
    const TChavesImpressao c = TChavesImpressao::Le(arquivoIni);
    if (!c.MiniImpressora) {
        ConfiguraPaginaA4(*p);
        p->leftMargin = c.MargemEsquerda;
        return;
    }
    ConfiguraPaginaRolo(*p, c.MargemEsquerda, c.Mini58mm);
}

namespace {

// The address's scheme and host ("http://www.sefaz.ba.gov.br"), or its host when it names no scheme.
QString hostDe(const QString &endereco)
{
    const QString e = endereco.trimmed();
    if (e.isEmpty())
        return {};
    const qsizetype esquema = e.indexOf(QStringLiteral("://"));
    const qsizetype inicio = esquema < 0 ? 0 : esquema + 3;
    const qsizetype barra = e.indexOf(QLatin1Char('/'), inicio);
    return barra < 0 ? e : e.left(barra);
}

QString valorTabela(const QString &uf, bool homologacao, const QString &chave)
{
    // Parsed once, on the first call, and kept for the life of the program. Sections are named by
    // state and environment, such as NFCe_BA_H for homologation and NFCe_BA_P for production.
    static const fiscal::TTabelaServicos tabela = [] {
        fiscal::TTabelaServicos t;
        t.Carregar(fiscal::TabelaServicosNFe().split(QLatin1Char('\n')));
        return t;
    }();
    return tabela.Valor(
        QStringLiteral("NFCe_%1_%2").arg(uf, homologacao ? QStringLiteral("H") : QStringLiteral("P")), chave);
}

QString hostTabela(const QString &uf, bool homologacao)
{
    return hostDe(valorTabela(uf, homologacao, QStringLiteral("URL-ConsultaNFCe")));
}

// Null and empty differ here. An empty producao with a null homologacao means the host alone is
// the address; an empty producao with a homologation path means production has no address.
struct CaminhoConsulta
{
    const char *uf;
    const char *producao;
    // nullptr: the production address in both environments; otherwise the homologation host + this path.
    const char *homologacao;
};

// Production path, and how homologation is reached.
const CaminhoConsulta kCaminhos[] = {
    {"AC", "/nfce/consulta", "/nfce/consulta"},
    {"AL", "/consultaNFCe.htm", nullptr},
    {"AP", "/sate/seg/SEGf_AcessarFuncao.jsp?cdFuncao=FIS_1261",
     "/sate1/seg/SEGf_AcessarFuncao.jsp?cdFuncao=FIS_1261"},
    {"AM", "/nfceweb/formConsulta.do", "/nfceweb/formConsulta.do"},
    {"BA", "/servicos/nfce/default.aspx", "/servicos/nfce/default.aspx"},
    {"CE", "", "/pages/consultaNota.jsf"},
    {"DF", "/NFCE/", nullptr},
    {"ES", "/ConsultaNFCe", "/ConsultaNFCe"},
    {"GO", "/nfeweb/jsp/CConsultaCompletaNFEJSF.jsf", "/nfeweb/jsp/CConsultaCompletaNFEJSF.jsf"},
    {"MA", "/portal/", "/portal/"},
    {"MT", "/nfce/consultanfce", "/nfce/consultanfce"},
    {"PA", "/portal/view/consultas/nfce/consultanfce.seam",
     "/portal-homologacao/view/consultas/nfce/consultanfce.seam"},
    {"PB", "/nfce", "/atf/seg/SEGf_AcessarFuncao.jsp?cdFuncao=FIS_1410"},
    {"PR", "", nullptr},
    {"PI", "/nfceweb/consultarNFCe.jsf", "/nfceweb-homologacao/consultarNFCe.jsf"},
    {"RJ", "/consulta", nullptr},
    {"RN", "/consultarNFCe.aspx", nullptr},
    {"RO", "", nullptr},
    {"RR", "/nfce/servlet/wp_consulta_nfce", "/nfce/servlet/wp_consulta_nfce"},
    {"RS", "/NFCE/NFCE-COM.aspx", nullptr},
    {"SE", "/portal/portalNoticias.jsp", "/portal/portalNoticias.jsp"},
    {"SP", "/NFCeConsultaPublica/Paginas/ConsultaPublica.aspx",
     "/NFCeConsultaPublica/Paginas/ConsultaPublica.aspx"},
};

} // namespace

QString UrlConsultaTabela(const QString &uf, bool homologacao)
{
    for (const CaminhoConsulta &c : kCaminhos) {
        // The match is exact, so callers pass the state trimmed and in capitals, as UrlConsulta
        // does. A state that is not listed gives an empty text.
        if (uf != QLatin1String(c.uf))
            continue;
        // PR, with "" and nullptr, is true here and gets its bare host; CE, with "" and a path, is
        // false.
        const bool hostOnly = QByteArray(c.producao).isEmpty() && !c.homologacao;
        if (homologacao && c.homologacao) {
            const QString host = hostTabela(uf, true);
            return host.isEmpty() ? QString() : host + QString::fromLatin1(c.homologacao);
        }
        // CE in production: nothing.
        if (QByteArray(c.producao).isEmpty() && !hostOnly)
            return {};
        // Homologation also gets here when its path is null: RJ then uses the production host plus
        // "/consulta". An empty host returns empty, as a path alone would look like an address to
        // UrlConsulta and block its fallback.
        const QString host = hostTabela(uf, false);
        return host.isEmpty() ? QString() : host + QString::fromLatin1(c.producao);
    }
    return {};
}

QString UrlQRCodeTabela(const QString &uf, bool homologacao)
{
    // Normalises the state itself, which UrlConsultaTabela leaves to its caller.
    return valorTabela(uf.trimmed().toUpper(), homologacao, QStringLiteral("URL-QRCode")).trimmed();
}

QString UrlConsulta(const fiscal::TNFe &nfe)
{
    const QString tabela = UrlConsultaTabela(nfe.Emit.EnderEmit.UF.trimmed().toUpper(),
                                             nfe.Ide.tpAmb == fiscal::TfscTipoAmbiente::taHomologacao);
    return tabela.isEmpty() ? nfe.infNFeSupl.urlChave.trimmed() : tabela;
}

} // namespace tavil::pos
