/*
 * Resolves the address, version and schema of a fiscal web service, and saves XML and reports
 * errors for the components derived from it. A lookup starts in the table section for document
 * model, state and environment, follows "Usar" links until a URL turns up, then lowers the version
 * to one the schema folder can validate. The service table and the schema file list are read on
 * first need and kept in the object, so later lookups reuse them. Errors sent through
 * GerarException go to the log handler first and are thrown only if it does not take them.
 */
#include "fiscal/webservices/fsc_dfe.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fiscal/dfe/xml_texto.h"

namespace tavil::fiscal {

namespace {

QString aspas(const QString &texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

} // namespace

TFscDFe::TFscDFe(TConfiguracoesNFe &dados)
    : TFscDFe(dados, [](TConfiguracoesNFe &d, const TFscDFe *owner) {
          return std::make_unique<TConfiguracoes>(d, owner);
      })
{
}

// The factory receives `this` while the object is still being built, so it may keep the pointer
// but must not use the component through it yet. The configuration has to exist before the
// transport, which is constructed from it; the member order in the class guarantees that.
TFscDFe::TFscDFe(TConfiguracoesNFe &dados, const TCriarConfiguracoes &criarConfiguracoes)
    : m_configuracoes(criarConfiguracoes(dados, this)), m_transporte(*m_configuracoes)
{
    (void)m_configuracoes->IniServicos();
}

TFscDFe::~TFscDFe() = default;

QString TFscDFe::CNPJCertificadoCarregado() const
{
    // Only EFscException becomes an empty result; an exception of another type still reaches the
    // caller.
    try {
        return m_transporte.CNPJCertificado();
    } catch (const EFscException &) {
        return {};
    }
}

// With `false` the table is filled again from Params even if it was loaded before. The
// configuration is asked to read Params only while they are empty, so a forced reload picks up
// changes made to Params, not a changed source behind them.
void TFscDFe::CarregarParamsServicos(bool apenasSeNaoLido)
{
    if (apenasSeNaoLido && m_tabelaLida)
        return;
    if (m_configuracoes->WebServices.Params.isEmpty())
        m_configuracoes->LerParamsWebServices();
    m_tabela.Carregar(m_configuracoes->WebServices.Params);
    m_tabelaLida = true;
}

QString TFscDFe::FormatarVersao(double versao)
{
    return versao > 0 ? QString::number(versao, 'f', 2) : QString();
}

// Unreadable text gives 0, which the version searches below never choose because they accept only
// values above 0.
double TFscDFe::ConverterVersao(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Takes the text between the first "_v" and the following ".xsd": "consGTIN_v1.00.xsd" gives
// "1.00". Without ".xsd" the rest of the name is taken, and without "_v" the result is empty.
QString TFscDFe::ExtrairVersaoSchema(const QString &nomeArquivo)
{
    const qsizetype i = nomeArquivo.indexOf(QLatin1String("_v"));
    if (i < 0)
        return {};
    const qsizetype fim = nomeArquivo.indexOf(QLatin1String(".xsd"), i + 2);
    return nomeArquivo.mid(i + 2, fim < 0 ? -1 : fim - i - 2);
}

void TFscDFe::LerServicoChaveDeParams(const QString &nomeSessao, const QString &nomeServico, double &versao,
                                      QString &url)
{
    url.clear();
    CarregarParamsServicos(true);
    if (!m_tabela.TemSecao(nomeSessao))
        return;
    const QString prefixo = nomeServico.toUpper() + QLatin1Char('_');
    double encontrada = 0;
    QString chaveEscolhida;
    const QString chave = prefixo + QString::number(versao, 'f', 2);
    if (!m_tabela.Valor(nomeSessao, chave).isEmpty()) {
        encontrada = versao;
        chaveEscolhida = chave;
    }
    if (encontrada == 0) {
        for (const QString &k : m_tabela.Chaves(nomeSessao)) {
            // The comparison ignores case, but the key is kept in its own spelling for the later
            // read. For "GTINConsulta_1.00" the prefix takes 13 characters, leaving "1.00" to
            // convert.
            if (!k.toUpper().startsWith(prefixo))
                continue;
            const double v = ConverterVersao(k.mid(prefixo.size()));
            if (v > encontrada && v <= versao) {
                encontrada = v;
                chaveEscolhida = k;
            }
        }
    }
    versao = encontrada;
    url =
        encontrada > 0 ? m_tabela.Valor(nomeSessao, chaveEscolhida) : m_tabela.Valor(nomeSessao, nomeServico);
}

// `versao` carries the requested version in and the resolved one out. An empty model or state, a
// missing section, a section with neither URL nor "Usar", and a circular link each raise an
// exception, so a normal return means `url` is filled.
void TFscDFe::LerServicoDeParams(const QString &modeloDFe, const QString &uf, TfscTipoAmbiente tipoAmbiente,
                                 const QString &nomeServico, double &versao, QString &url, QString &servico,
                                 QString &soapAction)
{
    if (modeloDFe.isEmpty())
        throw EFscDFeException(QStringLiteral("ModeloDFe não pode ser vazio"));
    if (uf.isEmpty())
        throw EFscDFeException(QStringLiteral("UF não pode ser vazia"));
    CarregarParamsServicos(true);
    const QString &recurso = m_configuracoes->WebServices.ResourceName;
    QString secao = modeloDFe + QLatin1Char('_') + uf + QLatin1Char('_') +
                    (tipoAmbiente == TfscTipoAmbiente::taHomologacao ? QLatin1Char('H') : QLatin1Char('P'));
    double trabalho = versao;
    const auto buscaNaSecao = [&] {
        // Each section is searched with the version first requested. A section holding only "Usar"
        // sets `trabalho` to 0, and carrying that into the next section would rule out its
        // versioned keys.
        trabalho = versao;
        LerServicoChaveDeParams(secao, nomeServico, trabalho, url);
        double v = trabalho;
        // "WSDL" and "SoapAction" hold names of other sections, not addresses. The service is
        // looked up there with the version found for the URL, through the copy `v`, so these
        // lookups cannot alter `trabalho`.
        const QString wsdl = m_tabela.Valor(secao, QStringLiteral("WSDL"));
        if (!wsdl.isEmpty())
            LerServicoChaveDeParams(wsdl, nomeServico, v, servico);
        v = trabalho;
        const QString acao = m_tabela.Valor(secao, QStringLiteral("SoapAction"));
        if (!acao.isEmpty())
            LerServicoChaveDeParams(acao, nomeServico, v, soapAction);
    };
    buscaNaSecao();
    QStringList visitadas;
    while (url.isEmpty()) {
        if (!secao.isEmpty()) {
            // A section seen twice without yielding a URL would loop forever. Names are compared
            // without case, so a link that differs only in capitals is still caught.
            if (visitadas.contains(secao, Qt::CaseInsensitive))
                throw EFscDFeException(QStringLiteral("Redirecionamento circular detectado: Sessão ") +
                                       aspas(secao) + QStringLiteral(" no arquivo ") + aspas(recurso));
            visitadas << secao;
        }
        if (!m_tabela.TemSecao(secao))
            throw EFscDFeException(QStringLiteral("Sessão ") + aspas(secao) +
                                   QStringLiteral(", não encontrada no arquivo ") + aspas(recurso));
        const QString usar = m_tabela.Valor(secao, QStringLiteral("Usar"));
        if (usar.isEmpty())
            throw EFscDFeException(QStringLiteral("URL para o serviço ") + aspas(nomeServico) +
                                   QStringLiteral(" não encontrada na sessão ") + aspas(secao) +
                                   QStringLiteral(" no arquivo ") + aspas(recurso));
        secao = usar;
        buscaNaSecao();
    }
    const QString schema = NomeSchemaDoServico(nomeServico);
    if (!schema.isEmpty()) {
        // The version found (the requested one when only a bare key was found) is narrowed.
        double v = trabalho > 0 ? trabalho : versao;
        // Only the version matters here; the returned path is dropped. If the table gives 4.00 but
        // the newest schema not above it is 3.10, the service is used as 3.10. With no matching
        // schema `v` becomes 0 and the table's version stands. An empty schema folder makes the
        // whole lookup fail.
        LocalizarSchema(schema, v);
        if (v > 0)
            trabalho = v;
    }
    if (trabalho > 0)
        versao = trabalho;
}

double TFscDFe::LerVersaoDeParams(const QString &modeloDFe, const QString &uf, TfscTipoAmbiente tipoAmbiente,
                                  const QString &nomeServico, double versaoBase)
{
    QString url, servico, acao;
    double versao = versaoBase;
    LerServicoDeParams(modeloDFe, uf, tipoAmbiente, nomeServico, versao, url, servico, acao);
    return versao;
}

QString TFscDFe::LerURLDeParams(const QString &modeloDFe, const QString &uf, TfscTipoAmbiente tipoAmbiente,
                                const QString &nomeServico, double versaoBase)
{
    QString url, servico, acao;
    double versao = versaoBase;
    LerServicoDeParams(modeloDFe, uf, tipoAmbiente, nomeServico, versao, url, servico, acao);
    return url;
}

namespace {

// What a user runs to fill an empty schema folder (the data folder is the one the folder lies in).
const QString kComoInstalarSchemas =
    QStringLiteral("Para instalar os pacotes de schemas NF-e, NFC-e e CT-e, execute: tavil-setup "
                   "PASTA_DE_DADOS --schemas PASTA_DOS_PACOTES (\"make run\" já o faz).");

} // namespace

// Version 0 asks for the plain name, such as "consGTIN.xsd". Otherwise the exact version is tried
// first, then the highest lower one, and `versao` is changed to match the file chosen, or to 0 if
// there is none.
QString TFscDFe::LocalizarSchema(const QString &nomeSchema, double &versao)
{
    if (nomeSchema.isEmpty())
        return {};
    const QString pasta = m_configuracoes->PathSchemas();
    if (pasta != m_pastaSchemas) {
        m_schemas.clear();
        m_pastaSchemas = pasta;
    }
    // The folder is listed again only when its path changes or the list is empty, so files added
    // later to the same folder are not noticed by this object.
    if (m_schemas.isEmpty()) {
        m_schemas = QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name);
        if (m_schemas.isEmpty())
            throw EFscDFeException(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") +
                                   pasta + QStringLiteral("\r\n") + kComoInstalarSchemas);
    }
    const QString desejado = versao != 0 ? nomeSchema + QStringLiteral("_v") +
                                               QString::number(versao, 'f', 2) + QStringLiteral(".xsd")
                                         : nomeSchema + QStringLiteral(".xsd");
    for (const QString &nome : std::as_const(m_schemas)) {
        if (nome.compare(desejado, Qt::CaseInsensitive) == 0)
            return pasta + nome;
    }
    if (versao <= 0)
        return {};
    QString escolhido;
    double melhor = 0;
    const QString prefixo = nomeSchema + QStringLiteral("_v");
    for (const QString &nome : std::as_const(m_schemas)) {
        if (!nome.startsWith(prefixo))
            continue;
        const double v = ConverterVersao(ExtrairVersaoSchema(nome));
        if (v > melhor && v <= versao) {
            melhor = v;
            escolhido = nome;
        }
    }
    versao = melhor;
    return escolhido.isEmpty() ? QString() : pasta + escolhido;
}

bool TFscDFe::GravarDFe(const QString &nomeArquivo, const QString &conteudoXML, const QString &aPath,
                        bool conteudoEhUTF8)
{
    try {
        const QFileInfo info(nomeArquivo);
        if (info.fileName().isEmpty())
            throw EFscDFeException(QStringLiteral("Nome de arquivo não informado"));
        // The folder comes from the file name if it contains a slash, then from `aPath`, then from
        // the configured save path.
        QString pasta = nomeArquivo.contains(QLatin1Char('/')) ? info.path() : QString();
        if (pasta.isEmpty())
            pasta = aPath;
        if (pasta.isEmpty())
            pasta = m_configuracoes->PathSalvar();
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        QString conteudo = conteudoXML;
        conteudo.remove(QStringLiteral("<-><->"));
        // Texts are held as Unicode here, so the content is always written as UTF-8 under a UTF-8
        // declaration (another declaration is replaced, never left behind a second one); `conteudoEhUTF8`
        // (whether the bytes were converted already) has nothing left to decide.
        (void)conteudoEhUTF8;
        conteudo = FormaUTF8(conteudo);
        if (!QDir().mkpath(pasta))
            throw EFscDFeException(QStringLiteral("Não foi possível criar a pasta ") + pasta);
        QFile f(pasta + info.fileName());
        const QByteArray bytes = conteudo.toUtf8();
        // The flush pushes buffered bytes out before success is reported, so a write error
        // surfaces here instead of being lost when the file closes.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
            !f.flush())
            throw EFscDFeException(f.errorString());
        return true;
    } catch (const EFscException &e) {
        // This throws unless the log handler took the error; only in that case is `false`
        // returned.
        GerarException(QStringLiteral("Erro ao salvar."), &e);
        return false;
    }
}

void TFscDFe::FazerLog(const QString &msg, bool &tratado)
{
    tratado = false;
    if (!msg.isEmpty() && OnGerarLog)
        OnGerarLog(msg, tratado);
}

// Can return normally when the handler sets `tratado`, so a caller needs a result ready for that
// case, as GravarDFe has. The cause is added on a second line, taken from mensagem() for the
// project's own exceptions and from what() for others.
void TFscDFe::GerarException(const QString &msg, const std::exception *e)
{
    QString texto = msg;
    if (e) {
        const auto *fsc = dynamic_cast<const EFscException *>(e);
        texto += QStringLiteral("\r\n") + (fsc ? fsc->mensagem() : QString::fromLocal8Bit(e->what()));
    }
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
    if (!tratado)
        throw EFscDFeException(texto);
}

} // namespace tavil::fiscal
