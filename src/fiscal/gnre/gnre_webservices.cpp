/*
 * Runs the GNRE portal's services: sending a batch, querying its result, querying a state's
 * configuration and posting a ready-made XML. Each class fills the steps of TDFeWebService: it
 * builds DadosMsg, then TratarResposta cuts the answer into RetWS, hands it to a reader object and
 * copies the fields out. The meaning of TratarResposta's result differs by class, and in
 * TGNRERetRecepcao true asks for another query. TWebServices::Envia chains sending and querying,
 * passing the receipt number and estimated time from one service to the other. The component's
 * status follows the running service and goes back to idle at the end.
 */
#include "fiscal/gnre/gnre_webservices.h"

#include <algorithm>
#include <chrono>

#include <QDir>
#include <QFile>

#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/gnre/fsc_gnre.h"
#include "fiscal/gnre/gnre_guias.h"
#include "fiscal/gnre/gnre_lote.h"
#include "platform/core/sleeper.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::gnre {

namespace {

// 307200, compared with the QString length of the assembled batch.
constexpr qsizetype kTamanhoMaximoLote = 300 * 1024;
// Largest PDF of a batch's guides that is decoded and saved.
constexpr qsizetype kTamanhoMaximoPDF = 20 * 1024 * 1024;

QString dataHoraTexto(TDateTime d)
{
    // A zero date means none was read, and shows as empty in the log instead of as a day zero.
    return d.value() == 0 ? QString() : d.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

// --- TGNREWebService ------------------------------------------------------------------------------

TGNREWebService::TGNREWebService(TFscGNRE &owner)
    : TDFeWebService(owner), m_gnre(owner), m_confGNRE(owner.Configuracoes())
{
    HeaderElement = QStringLiteral("gnreCabecMsg");
    BodyElement = QStringLiteral("gnreDadosMsg");
}

void TGNREWebService::Clear()
{
    TDFeWebService::Clear();
    // Derived classes call this first and then set their own status; in the other order it would
    // go back to idle.
    m_status = TStatusFscGNRE::stGNREIdle;
}

void TGNREWebService::PrepararServico()
{
    TDFeWebService::PrepararServico();
    // Publishes the status chosen in the derived Clear; EncerrarServico puts it back to idle.
    m_gnre.SetStatus(m_status);
}

void TGNREWebService::DefinirURL()
{
    // Emptied first so that nothing of an earlier lookup survives. LerServicoDeParams fills the
    // version and address for m_layout, and the version is written with two decimals: 2 becomes
    // "2.00".
    VersaoServico.clear();
    URL.clear();
    double versao = 0;
    m_gnre.LerServicoDeParams(m_layout, versao, URL);
    VersaoServico = QString::number(versao, 'f', 2);
}

void TGNREWebService::DefinirServicoEAction()
{
    Servico = RaizWsdl() + NomeServico();
    SoapAction = Servico;
}

void TGNREWebService::EncerrarServico()
{
    m_gnre.SetStatus(TStatusFscGNRE::stGNREIdle);
}

QString TGNREWebService::RaizWsdl() const
{
    return m_gnre.GetNameSpaceURI() + QStringLiteral("/webservice/");
}

QString TGNREWebService::GerarVersaoDadosSoap()
{
    // The lookup serves only when DefinirURL has not filled the version yet.
    if (VersaoServico.isEmpty())
        VersaoServico = m_gnre.LerVersaoDeParams(m_layout);
    return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
}

void TGNREWebService::ExtrairRetorno(const QString &elemento)
{
    RetWS = ExtrairResultado({elemento});
}

QString TGNREWebService::LinhasLog(TfscTipoAmbiente ambiente, int codigo, const QString &descricao)
{
    // The description goes in last, so a "%1" inside the portal's text is not taken for a place to
    // fill.
    return QStringLiteral("Ambiente: %1 \nStatus Código: %2 \nStatus Descrição: %3 \n")
        .arg(TipoAmbienteToStr(ambiente))
        .arg(codigo)
        .arg(descricao);
}

// --- TGNRERecepcao --------------------------------------------------------------------------------

TGNRERecepcao::TGNRERecepcao(TFscGNRE &owner, TGuias &guias) : TGNREWebService(owner), m_guias(guias)
{
    // Virtual calls in a constructor do not reach derived classes; the qualified name makes plain
    // which Clear runs.
    TGNRERecepcao::Clear();
}

void TGNRERecepcao::Clear()
{
    TGNREWebService::Clear();
    m_status = TStatusFscGNRE::stGNRERecepcao;
    m_layout = TLayOutGNRE::LayGNRERecepcao;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
    numero.clear();
    tempoEstimadoProc = 0;
    codigo = 0;
    descricao.clear();
    dataHoraRecibo = {};
    Ambiente = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
    // A new reader drops the previous answer, and its codigo of 0 stands for "nothing read yet".
    m_retorno = std::make_unique<TTretLote_GNRE>();
}

void TGNRERecepcao::DefinirDadosMsg()
{
    QStringList guias;
    // A declaration is allowed only at the start of an XML document, so each guide loses its own
    // before it goes inside the batch.
    for (int i = 0; i < m_guias.Count(); ++i)
        guias << RemoveDeclaracao(m_guias.Items(i).XMLAssinado());
    const QString lote = MontarLoteGNRE(guias, m_confGNRE.Geral.VersaoDF, m_gnre.GetNameSpaceURI());
    // Checked on the whole batch, wrapper included. The message rounds down: a length of 310000
    // shows as 302 Kbytes.
    if (lote.size() > kTamanhoMaximoLote)
        GerarErro(QStringLiteral("Tamanho do XML de Dados superior a 300 Kbytes. Tamanho atual: ") +
                  QString::number(lote.size() / 1024) + QStringLiteral(" Kbytes"));
    DadosMsg = lote;
}

bool TGNRERecepcao::TratarResposta()
{
    ExtrairRetorno(QStringLiteral("processarResponse"));
    m_retorno->Leitor.setArquivo(RetWS);
    // The result of LerXml is not needed: when nothing reads, a fresh reader still has codigo 0,
    // which fails the test for 100 below.
    m_retorno->LerXml();
    Ambiente = m_retorno->Ambiente;
    codigo = m_retorno->codigo;
    descricao = m_retorno->descricao;
    numero = m_retorno->numero;
    dataHoraRecibo = m_retorno->dataHoraRecibo;
    tempoEstimadoProc = m_retorno->tempoEstimadoProc;
    Msg = descricao;
    return codigo == 100;
}

QString TGNRERecepcao::MontarMsgLog()
{
    return LinhasLog(Ambiente, codigo, descricao) +
           QStringLiteral("Recibo: %1 \nRecebimento: %2 \nTempo Médio: %3 \n")
               .arg(numero, dataHoraTexto(dataHoraRecibo))
               .arg(tempoEstimadoProc);
}

// --- TGNRERetRecepcao -----------------------------------------------------------------------------

TGNREConsultaLote::TGNREConsultaLote(TFscGNRE &owner) : TGNREWebService(owner)
{
    TGNREConsultaLote::Clear();
}

// Does not touch numeroRecibo, which the caller sets before Executar and DefinirDadosMsg puts in
// the query.
void TGNREConsultaLote::Clear()
{
    TGNREWebService::Clear();
    m_status = TStatusFscGNRE::stGNRERetRecepcao;
    m_layout = TLayOutGNRE::LayGNRERetRecepcao;
    ArqEnv = QStringLiteral("ped-rec");
    ArqResp = QStringLiteral("pro-rec");
    codigo = 0;
    resultado.clear();
    descricao.clear();
    protocolo.clear();
    Ambiente = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
    // The namespace is what the reader declares on each layout 2.00 guide it rebuilds.
    m_retorno = std::make_unique<TTResultLote_GNRE>(m_gnre.GetNameSpaceURI());
}

void TGNREConsultaLote::DefinirDadosMsg()
{
    TConsResLoteGNRE consulta;
    consulta.NameSpace = m_gnre.GetNameSpaceURI();
    consulta.ambiente = Ambiente;
    consulta.numeroRecibo = numeroRecibo;
    consulta.IncluirPDFGuias = PedirPDF();
    consulta.GerarXML();
    DadosMsg = consulta.Gerador.ArquivoFormatoXML;
}

void TGNREConsultaLote::LerResposta()
{
    ExtrairRetorno(QStringLiteral("gnreRespostaMsg"));
    // The query may be repeated, and the reader appends to its lists. Without a new one at each
    // answer, guides and rejections of earlier tries would pile up and break the pairing by index
    // in salvarGuias.
    m_retorno = std::make_unique<TTResultLote_GNRE>(m_gnre.GetNameSpaceURI());
    m_retorno->Leitor.setArquivo(RetWS);
    m_retorno->LerXml();
    Ambiente = m_retorno->ambiente;
    codigo = m_retorno->codigo;
    descricao = m_retorno->descricao;
    resultado = m_retorno->resultado;
}

QString TGNREConsultaLote::MontarMsgLog()
{
    return LinhasLog(Ambiente, codigo, descricao);
}

// True means "ask again", not success: code 401, or 0 when no code could be read. Executar loops
// on it. Msg gathers the description and each rejection reason, so it can explain a refused batch.
bool TGNRERetRecepcao::TratarResposta()
{
    LerResposta();
    QString motivos;
    for (const auto &r : m_retorno->resRejeicaoGuia)
        motivos += r->DescMotivoRejeicao.trimmed() + QLatin1Char('\r');
    Msg = (descricao + QLatin1Char('\r') + motivos).trimmed();
    return codigo == 401 || codigo == 0;
}

bool TGNRERetRecepcao::Executar()
{
    m_gnre.SetStatus(TStatusFscGNRE::stGNRERetRecepcao);
    // The destructor restores the idle status on each way out, exceptions included.
    struct Volta
    {
        TFscGNRE &c;
        ~Volta() { c.SetStatus(TStatusFscGNRE::stGNREIdle); }
    } volta{m_gnre};
    const auto &ws = m_conf.WebServices;
    // The longer of the configured wait and the portal's estimate, both taken as milliseconds:
    // 5000 and 3000 wait 5000.
    const qint64 espera = std::max<qint64>(qint64(ws.AguardarConsultaRet), qint64(tempoEstimadoProc));
    if (espera > 0)
        platform::sleepFor(std::chrono::milliseconds(espera));
    // At least one second between queries, even when the setting is zero or negative.
    const qint64 intervalo = std::max<qint64>(qint64(ws.IntervaloTentativas), 1000);
    int repeticoes = 0;
    bool aguardando = TDFeWebService::Executar();
    // Tentativas counts the repeats after the first query, so 3 allows up to four queries in all.
    while (aguardando && repeticoes < ws.Tentativas) {
        platform::sleepFor(std::chrono::milliseconds(intervalo));
        ++repeticoes;
        aguardando = TDFeWebService::Executar();
    }
    // The loop also ends on refusals and when the tries run out; only 402 has guides to save.
    if (codigo != 402)
        return false;
    return salvarGuias();
}

bool TGNRERetRecepcao::salvarGuias()
{
    TTResultLote_GNRE &r = *m_retorno;
    // Guides are matched by position: answer item i belongs to sent guide i. A shorter answer
    // would make the index below run past the list, while extra items are ignored.
    if (r.resGuia.Count() < m_guias.Count())
        GerarErro(QStringLiteral("O retorno do lote lista %1 guia(s) das %2 enviadas.")
                      .arg(r.resGuia.Count())
                      .arg(m_guias.Count()));
    bool algum = false;
    bool primeiroPDF = true;
    for (int i = 0; i < m_guias.Count(); ++i) {
        TGuiaCollectionItem &g = r.resGuia[i];
        if (g.Versao == TVersaoGNRE::ve200) {
            TDateTime data = TDateTime::now();
            // With this option the folder follows the due date, tried as day/month/year and then
            // as ISO, with today when neither reads. Otherwise the current moment is used.
            if (m_confGNRE.Arquivos.EmissaoPathGNRE) {
                const QDate venc = QDate::fromString(g.DataVencimento, QStringLiteral("dd/MM/yyyy"));
                const QDate vencISO = QDate::fromString(g.DataVencimento, Qt::ISODate);
                data = venc.isValid()      ? TDateTime::fromDate(venc)
                       : vencISO.isValid() ? TDateTime::fromDate(vencISO)
                                           : TDateTime::today();
            }
            SalvarXML(g.XML, g.NumeroControle.isEmpty() ? g.IdentificadorGuia : g.NumeroControle, data,
                      g.DocEmitente, {}, i);
            // The PDF covers the whole batch, so it is saved once, under the number of the first
            // layout 2.00 guide.
            if (primeiroPDF && !r.pdfGuias.isEmpty())
                SalvarPDF(r.pdfGuias, g.NumeroControle.isEmpty() ? g.IdentificadorGuia : g.NumeroControle,
                          data, g.DocEmitente, {});
            primeiroPDF = false;
        } else {
            SalvarTXT(g.TXT, i);
        }
        algum = true;
    }
    // False when no guide was sent, as the loop then never runs.
    return algum;
}

QString TGNRERetRecepcao::caminhoGuia(const QString &aNumero, TDateTime aData, const QString &aCNPJ,
                                      const QString &aIE, const QString &sufixo)
{
    // Only the digits name the file: nothing from the answer can reach another folder.
    const QString digitos = shared::ApenasNumeros(aNumero);
    // Without digits the name would be just the suffix, and guides in one folder would overwrite
    // each other.
    if (digitos.isEmpty())
        throw EFscGNREException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    QString pasta = m_confGNRE.GetPathGNRE(aData, shared::ApenasNumeros(aCNPJ), shared::ApenasNumeros(aIE));
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + digitos + sufixo;
}

bool TGNRERetRecepcao::SalvarTXT(const QString &aResultado, int item)
{
    // Index 5 is position 6 of the line, the guide's situation. Guides in a situation other than
    // "0" are passed over, and that still counts as true.
    if (!aResultado.startsWith(QLatin1Char('1')) || aResultado.mid(5, 1).trimmed() != QLatin1String("0"))
        return true;
    // Position 979, the same 48 characters LerGuiaV1 reads as RepresentacaoNumerica; its digits
    // name the file.
    const QString nome = shared::ApenasNumeros(aResultado.mid(978, 48));
    if (!m_confGNRE.Arquivos.SalvarTXT || nome.isEmpty())
        return true;
    QString pasta = m_confGNRE.Arquivos.PathArqTXT;
    if (pasta.isEmpty())
        pasta = m_conf.PathSalvar();
    QDir().mkpath(pasta);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    const QString arquivo = pasta + nome + QStringLiteral("-guia.txt");
    m_retorno->resGuia[item].NomeArq = arquivo;
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(aResultado.toUtf8());
    return true;
}

bool TGNRERetRecepcao::SalvarXML(const QString &aGuia, const QString &aNumero, TDateTime aData,
                                 const QString &aCNPJ, const QString &aIE, int item)
{
    // With saving switched off this counts as done, and NomeArq stays empty.
    if (!m_conf.Dados.Arquivos.Salvar)
        return true;
    const QString arquivo = caminhoGuia(aNumero, aData, aCNPJ, aIE, QStringLiteral("-guia.xml"));
    m_retorno->resGuia[item].NomeArq = arquivo;
    return m_gnre.Gravar(arquivo, aGuia);
}

bool TGNRERetRecepcao::SalvarPDF(const QString &aGuia, const QString &aNumero, TDateTime aData,
                                 const QString &aCNPJ, const QString &aIE)
{
    // Measured on the Base64 text, before memory is spent on decoding. Four characters carry three
    // bytes, and the extra 4 covers the last incomplete group: 20971520 bytes allow 27962028
    // characters.
    if (aGuia.size() > kTamanhoMaximoPDF / 3 * 4 + 4)
        GerarErro(
            QStringLiteral("PDF das guias maior que o permitido (%1 MB).").arg(kTamanhoMaximoPDF >> 20));
    const auto decodificado =
        QByteArray::fromBase64Encoding(aGuia.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado)
        GerarErro(QStringLiteral("PDF das guias inválido (Base64)."));
    // Tested only after decoding, so an invalid PDF is reported even when nothing is to be saved.
    if (!m_conf.Dados.Arquivos.Salvar)
        return true;
    QFile f(caminhoGuia(aNumero, aData, aCNPJ, aIE, QStringLiteral("-guias.pdf")));
    // A write that stores fewer bytes than were decoded counts as a failure too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(decodificado.decoded) != decodificado.decoded.size())
        GerarErro(QStringLiteral("Erro ao salvar o PDF das guias: ") + f.errorString());
    return true;
}

// --- TGNRERecibo ----------------------------------------------------------------------------------

bool TGNRERecibo::TratarResposta()
{
    LerResposta();
    Msg = descricao;
    // Here true does mean processed, unlike in TGNRERetRecepcao::TratarResposta, which shares the
    // same query and LerResposta.
    return codigo == 402;
}

// --- TGNREConsultaUF ------------------------------------------------------------------------------

TGNREConsultaUF::TGNREConsultaUF(TFscGNRE &owner) : TGNREWebService(owner)
{
    TGNREConsultaUF::Clear();
}

void TGNREConsultaUF::Clear()
{
    TGNREWebService::Clear();
    m_status = TStatusFscGNRE::stGNRERetRecepcao;
    m_layout = TLayOutGNRE::LayGNREConsultaConfigUF;
    ArqEnv = QStringLiteral("ped-cfg");
    ArqResp = QStringLiteral("cfg");
    codigo = 0;
    descricao.clear();
    // The same thirteen fields are copied in TratarResposta, so a new one has to be added in both
    // places. Uf and receita are left alone because they are the caller's input to the query.
    for (QString *s : {&exigeReceita, &exigeUfFavorecida, &exigeContribuinteEmitente, &exigeDataVencimento,
                       &exigeDocumentoOrigem, &exigePeriodoApuracao, &exigeDetalhamentoReceita,
                       &exigeDataPagamento, &exigePeriodoReferencia, &exigeContribuinteDestinatario,
                       &exigeParcela, &exigeProduto, &exigeConvenio})
        s->clear();
    Ambiente = m_conf.Dados.WebServices.Ambiente;
    cUF = m_conf.UFCodigo();
    m_retorno = std::make_unique<TTConfigUf>();
}

void TGNREConsultaUF::DefinirDadosMsg()
{
    TConsConfigUF consulta;
    consulta.NameSpace = m_gnre.GetNameSpaceURI();
    consulta.UF = Uf;
    consulta.Ambiente = Ambiente;
    consulta.Receita = receita;
    consulta.GerarXML();
    DadosMsg = consulta.Gerador.ArquivoFormatoXML;
}

bool TGNREConsultaUF::TratarResposta()
{
    ExtrairRetorno(QStringLiteral("gnreRespostaMsg"));
    TTConfigUf &r = *m_retorno;
    r.Leitor.setArquivo(RetWS);
    r.LerXml();
    Ambiente = r.Ambiente;
    codigo = r.codigo;
    descricao = r.descricao;
    // An answer without a state keeps the one that was asked for.
    Uf = r.Uf.isEmpty() ? Uf : r.Uf;
    exigeReceita = r.exigeReceita;
    exigeUfFavorecida = r.exigeUfFavorecida;
    exigeContribuinteEmitente = r.exigeContribuinteEmitente;
    exigeDataVencimento = r.exigeDataVencimento;
    exigeDocumentoOrigem = r.exigeDocumentoOrigem;
    exigePeriodoApuracao = r.exigePeriodoApuracao;
    exigeDetalhamentoReceita = r.exigeDetalhamentoReceita;
    exigeDataPagamento = r.exigeDataPagamento;
    exigePeriodoReferencia = r.exigePeriodoReferencia;
    exigeContribuinteDestinatario = r.exigeContribuinteDestinatario;
    exigeParcela = r.exigeParcela;
    exigeProduto = r.exigeProduto;
    exigeConvenio = r.exigeConvenio;
    Msg = descricao;
    // 450 is the one code that counts as a configuration found.
    return codigo == 450;
}

QString TGNREConsultaUF::MontarMsgLog()
{
    return LinhasLog(Ambiente, codigo, descricao);
}

// --- TGNREEnvioWebService ------------------------------------------------------------------------

TGNREEnvioWebService::TGNREEnvioWebService(TFscGNRE &owner) : TGNREWebService(owner)
{
    m_status = TStatusFscGNRE::stEnvioWebService;
}

// The caller's action serves as both service and action, instead of the address built from the
// namespace.
void TGNREEnvioWebService::DefinirServicoEAction()
{
    Servico = SoapActionEnvio;
    SoapAction = SoapActionEnvio;
}

void TGNREEnvioWebService::DefinirDadosMsg()
{
    // The XML goes out exactly as given; it is parsed only to learn its "versao". If it does not
    // parse, the version stays empty. GerarVersaoDadosSoap relies on this having run first.
    DadosMsg = XMLEnvio;
    m_versao.clear();
    const XmlDocPtr doc = LeXmlSeguro(XMLEnvio);
    if (const xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr)
        m_versao = fiscal::atributo(raiz, "versao");
}

QString TGNREEnvioWebService::GerarVersaoDadosSoap()
{
    return QStringLiteral("<versaoDados>") + m_versao + QStringLiteral("</versaoDados>");
}

bool TGNREEnvioWebService::TratarResposta()
{
    ExtrairRetorno(QStringLiteral("Body"));
    // No code is judged here: the caller gets the body's content in RetWS and interprets it.
    return true;
}

QString TGNREEnvioWebService::MontarMsgErro(const std::exception *)
{
    return QStringLiteral("WebService: ") + Servico +
           QStringLiteral("\n- Inativo ou Inoperante tente novamente.");
}

// --- TWebServices ---------------------------------------------------------------------------------

TWebServices::TWebServices(TFscGNRE &owner, TGuias &guias)
    : m_enviar(std::make_unique<TGNRERecepcao>(owner, guias)),
      m_retorno(std::make_unique<TGNRERetRecepcao>(owner, guias)),
      m_recibo(std::make_unique<TGNRERecibo>(owner, guias)),
      m_consultaUF(std::make_unique<TGNREConsultaUF>(owner)), FscGNRE(owner), Enviar(*m_enviar),
      Retorno(*m_retorno), Recibo(*m_recibo), ConsultaUF(*m_consultaUF)
{
}

TWebServices::~TWebServices() = default;

bool TWebServices::Envia()
{
    if (!Enviar.Executar())
        Enviar.Erro(Enviar.Msg);
    // Both values have to be in place before Retorno.Executar, which waits on the estimate and
    // then queries by receipt number. That call gives true only after code 402 with at least one
    // guide handled.
    Retorno.numeroRecibo = Enviar.numero;
    // The portal's estimate of the processing time is the first wait of the result query.
    Retorno.tempoEstimadoProc = Enviar.tempoEstimadoProc;
    if (!Retorno.Executar())
        Retorno.Erro(Retorno.Msg);
    return true;
}

// Asks once for a receipt already in hand, without the waiting, repeating and saving of guides
// that Envia goes through.
bool TWebServices::ConsultaResultadoLote(const QString &numRecibo)
{
    Recibo.numeroRecibo = numRecibo;
    if (!Recibo.Executar())
        Recibo.Erro(Recibo.Msg);
    return true;
}

} // namespace tavil::fiscal::gnre
