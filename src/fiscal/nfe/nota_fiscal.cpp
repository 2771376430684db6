#include "fiscal/nfe/nota_fiscal.h"

#include <QBuffer>
#include <QFileInfo>

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/field_validators.h"
#include "fiscal/dfe/formato_campo.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/processed_wrappers.h"
#include "fiscal/dfe/signature_helpers.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/nfe/ini/nfe_ini.h"
#include "fiscal/nfe/rules/nfe_validation.h"
#include "fiscal/nfe/xml/nfe_reader.h"
#include "fiscal/nfe/xml/nfe_writer.h"
#include "fiscal/nfe/xml/nfe_xml_texto.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

// True when the document's root is an NFe element in the NF-e namespace, declared as its default.
bool NFeNoNamespace(xmlDoc *doc)
{
    const xmlNode *raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    return raiz && xmlStrEqual(raiz->name, BAD_CAST "NFe") && raiz->nsDef && !raiz->nsDef->prefix &&
           raiz->ns == raiz->nsDef && raiz->ns->href &&
           QString::fromUtf8(reinterpret_cast<const char *>(raiz->ns->href)) == kNamespaceNFe;
}

// A folder written with Windows separators works the same.
QString normalizaPasta(const QString &pasta)
{
    QString p = pasta.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (p.endsWith(QLatin1Char('/')) && p.size() > 1)
        p.chop(1);
    return p + QLatin1Char('/');
}

} // namespace

NotaFiscal::NotaFiscal(TNFeComponente &componente)
    : m_componente(componente), m_nfe(std::make_unique<TNFe>()), m_reader(std::make_unique<TNFeR>(*m_nfe)),
      m_writer(std::make_unique<TNFeW>(*m_nfe))
{
    const TConfiguracoesNFe &conf = componente.Configuracoes;
    TNFe &nfe = *m_nfe;
    nfe.Ide.tpNF = TfscTipoNFe::tnSaida;
    nfe.Ide.indPag = TfscIndicadorPagamento::ipVista;
    nfe.Ide.verProc = QStringLiteral("FscNFe");
    nfe.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    nfe.Emit.EnderEmit.cPais = 1058;
    nfe.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
    nfe.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    nfe.Dest.EnderDest.cPais = 1058;
    nfe.Ide.modelo = ModeloDFToStr(conf.Geral.ModeloDF).toInt();
    nfe.infNFe.Versao = VersaoDFToDbl(conf.Geral.VersaoDF);
    nfe.Ide.tpAmb = conf.WebServices.Ambiente;
    nfe.Ide.tpEmis = conf.Geral.FormaEmissao;
    if (componente.DANFE)
        nfe.Ide.tpImp = componente.DANFE->TipoDANFE();
}

NotaFiscal::~NotaFiscal() = default;

void NotaFiscal::setXMLOriginal(const QString &xml)
{
    m_arvoreAssinada.reset();
    m_assinadoAqui.clear();
    m_xmlOriginal = FormaUTF8(xml);
    m_xmlAssinado = TemAssinatura(m_xmlOriginal) ? m_xmlOriginal : QString();
}

const QString &NotaFiscal::XMLAssinado()
{
    if (m_xmlAssinado.isEmpty())
        Assinar();
    return m_xmlAssinado;
}

bool NotaFiscal::Confirmada() const
{
    return TNFeComponente::CstatConfirmada(cStat());
}

bool NotaFiscal::Processada() const
{
    return TNFeComponente::CstatProcessado(cStat());
}

bool NotaFiscal::Cancelada() const
{
    return TNFeComponente::CstatCancelada(cStat());
}

int NotaFiscal::cStat() const
{
    return m_nfe->procNFe.cStat;
}

QString NotaFiscal::Msg() const
{
    return m_nfe->procNFe.xMotivo;
}

QString NotaFiscal::NumID() const
{
    return shared::ApenasNumeros(m_nfe->infNFe.ID);
}

QString NotaFiscal::GerarComWriter(bool txt)
{
    const QString idAnterior = m_nfe->infNFe.ID;
    const TConfiguracoesNFe &conf = m_componente.Configuracoes;
    AplicaOpcoesGeral(conf.Geral, m_writer->Gerador.Opcoes);
    m_writer->Opcoes.NormatizarMunicipios = conf.Arquivos.NormatizarMunicipios;
    m_writer->Opcoes.PathArquivoMunicipios = conf.Arquivos.PathArquivoMunicipios;
    m_writer->Opcoes.CamposFatObrigatorios = conf.Geral.CamposFatObrigatorios;
    m_writer->Opcoes.ForcarGerarTagRejeicao938 = conf.Geral.ForcarGerarTagRejeicao938;
    m_writer->Opcoes.ForcarGerarTagRejeicao906 = conf.Geral.ForcarGerarTagRejeicao906;
    if (!txt) {
        // The zone is the writer's own (no process-wide setting is changed).
        m_writer->FusoHorario = conf.WebServices.TimeZoneConf;
        m_writer->IdCSRT = conf.RespTec.IdCSRT;
        m_writer->CSRT = conf.RespTec.CSRT;
    }
    m_writer->Opcoes.GerarTXTSimultaneamente = txt;

    m_writer->GerarXml();

    if (m_writer->AssinaturaEscrita()) {
        setXMLOriginal(m_writer->Gerador.ArquivoFormatoXML);
    } else {
        // (a text without the Signature group holds no signature: it is not searched for one)
        m_arvoreAssinada.reset();
        m_assinadoAqui.clear();
        m_xmlOriginal = FormaUTF8(m_writer->Gerador.ArquivoFormatoXML);
        m_xmlAssinado.clear();
    }
    if (!m_nomeArq.isEmpty() && m_nfe->infNFe.ID != idAnterior)
        m_nomeArq = CalcularNomeArquivoCompleto({}, QFileInfo(m_nomeArq).path());
    m_alertas = m_writer->Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
    return txt ? m_writer->Gerador.ArquivoFormatoTXT : m_xmlOriginal;
}

QString NotaFiscal::GerarXML()
{
    return GerarComWriter(false);
}

QString NotaFiscal::GerarTXT()
{
    return GerarComWriter(true);
}

bool NotaFiscal::LerXML(const QString &axml)
{
    LeTexto(axml, nullptr);
    return true;
}

bool NotaFiscal::LerXMLAssinado(NotaFiscal &assinada)
{
    const QString texto = assinada.XMLAssinado();
    XmlDocPtr arvore;
    if (assinada.m_arvoreAssinada && assinada.m_textoArvore == texto)
        arvore = std::move(assinada.m_arvoreAssinada);
    assinada.m_arvoreAssinada.reset();
    assinada.m_textoArvore.clear();
    LeTexto(texto, std::move(arvore));
    return true;
}

void NotaFiscal::LeTexto(const QString &axml, XmlDocPtr arvore)
{
    m_arvoreAssinada.reset();
    m_assinadoAqui.clear();
    m_xmlOriginal = FormaUTF8(axml);
    // The reader matches elements by local name, so the NF-e namespace declaration stays in place; the
    // signature is looked for on the tree it parsed (or was given: the UTF-8 form differs from the text the
    // tree was made of at most in its declaration, which the reader does not look at).
    TLeitor &leitor = m_reader->Leitor();
    leitor.setArquivo(m_xmlOriginal, std::move(arvore));
    m_xmlAssinado = TemAssinatura(leitor.Documento()) ? m_xmlOriginal : QString();
    m_reader->LerXml();
}

bool NotaFiscal::LerArqIni(const QString &AIniString)
{
    LerNFeIni(*m_nfe, AIniString, ConfigNFeIni(m_componente.Configuracoes));
    GerarXML();
    return true;
}

QString NotaFiscal::GerarNFeIni()
{
    return fiscal::GerarNFeIni(*m_nfe, ConfigNFeIni(m_componente.Configuracoes));
}

bool NotaFiscal::ValidarRegrasdeNegocios()
{
    const TConfiguracoesNFe &c = m_componente.Configuracoes;
    const TConfigRegrasNegocio regras = ConfigRegrasNegocio(c);
    TFusoHorario fuso = c.WebServices.TimeZoneConf;
    if (fuso.Modo == TModoFuso::fusoPorUF && fuso.UF.isEmpty())
        fuso = TFusoHorario::PorCodigoUF(m_nfe->Ide.cUF);
    m_erroRegrasdeNegocios.clear();
    return fiscal::ValidarRegrasdeNegocios(*m_nfe, regras, DataHoraNoFuso(fuso), m_erroRegrasdeNegocios);
}

void NotaFiscal::Assinar()
{
    TDFeSSL *ssl = m_componente.SSL;
    if (!ssl)
        throw EFscNFeException(QStringLiteral("Componente de assinatura não associado."));
    const TArquivosConfNFe &arq = m_componente.Configuracoes.Arquivos;
    const bool salvar = arq.Salvar && !arq.SalvarApenasNFeProcessadas;
    // A text this note signed and that stands as it was signed keeps its signature (saved once more
    // only where it was not saved under its name yet).
    if (!m_assinadoAqui.isEmpty() && m_xmlAssinado == m_assinadoAqui && m_xmlOriginal == m_assinadoAqui) {
        if (salvar) {
            const QString nome = m_nomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : m_nomeArq;
            if (nome != m_salvoEm && m_componente.Gravar(nome, m_xmlAssinado))
                m_salvoEm = nome;
        }
        return;
    }
    m_assinadoAqui.clear();
    m_salvoEm.clear();
    TNFe &nfe = *m_nfe;
    if (!ssl->TemAntesDeAssinar()) {
        const QString recusa = ConfereCNPJCertificado(nfe.Emit.CNPJCPF, ssl->CNPJCertificado());
        if (!recusa.isEmpty())
            throw EFscNFeException(recusa);
    }

    // The XML held is signed as it stands; it is written first when there is none (or when the one held
    // is signed already: then without the old signature and the QR code group made of it, so that the
    // document carries one of each).
    if (m_xmlOriginal.isEmpty() || !m_xmlAssinado.isEmpty()) {
        if (!m_xmlAssinado.isEmpty()) {
            nfe.Signature.DigestValue.clear();
            nfe.Signature.SignatureValue.clear();
            nfe.Signature.X509Certificate.clear();
            if (nfe.Ide.modelo == 65) {
                nfe.infNFeSupl.qrCode.clear();
                nfe.infNFeSupl.urlChave.clear();
            }
        }
        GerarXML();
    }
    XmlDocPtr arvore;
    const QString assinado =
        ssl->Assinar(m_xmlOriginal, QStringLiteral("NFe"), QStringLiteral("infNFe"), nfe.Signature, arvore);
    m_xmlAssinado = assinado;
    m_xmlOriginal = assinado;
    m_arvoreAssinada = std::move(arvore);
    m_textoArvore = assinado;

    if (nfe.Ide.modelo == 65) {
        const QString consumidor = (nfe.Dest.idEstrangeiro.isEmpty() ? shared::ApenasNumeros(nfe.Dest.CNPJCPF)
                                                                     : nfe.Dest.idEstrangeiro)
                                       .trimmed();
        nfe.infNFeSupl.qrCode = m_componente.GetURLQRCode(
            nfe.Ide.cUF, nfe.Ide.tpAmb, NumID(), consumidor, nfe.Ide.dEmi, nfe.Total.ICMSTot.vNF,
            nfe.Total.ICMSTot.vICMS, nfe.Signature.DigestValue, nfe.infNFe.Versao);
        if (nfe.infNFe.Versao >= 4.0)
            nfe.infNFeSupl.urlChave =
                m_componente.GetURLConsultaNFCe(nfe.Ide.cUF, nfe.Ide.tpAmb, nfe.infNFe.Versao);
        // The group goes into the signed text just before the signature, so that infNFe and Signature stay
        // the very bytes that were signed (writing the whole text again could change them).
        const QString grupo = m_writer->GerarTextoInfNFeSupl();
        const int posicao = assinado.indexOf(QLatin1String("<Signature"));
        if (posicao < 0 || grupo.isEmpty()) {
            GerarXML();
        } else {
            QString comQRCode = assinado;
            comQRCode.insert(posicao, grupo);
            m_xmlAssinado = comQRCode;
            m_xmlOriginal = comQRCode;
            m_textoArvore.clear();
            m_arvoreAssinada.reset();
        }
    }

    m_assinadoAqui = m_xmlAssinado;
    if (salvar) {
        const QString nome = m_nomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : m_nomeArq;
        if (m_componente.Gravar(nome, m_xmlAssinado))
            m_salvoEm = nome;
    }
}

bool NotaFiscal::JuntaProtocolo(const TProcNFe &dados, const QString &protocolo, QStringList &alertas)
{
    const bool doAssinador = !m_assinadoAqui.isEmpty() && m_xmlAssinado == m_assinadoAqui;
    TProcNFe proc;
    proc.Assign(dados);
    proc.XML_NFe = RemoveDeclaracao(XMLAssinado());
    proc.XML_NFeDoAssinador = doAssinador;
    proc.XML_prot = protocolo;
    if (!proc.GerarXML()) {
        alertas = proc.Gerador.ListaDeAlertas;
        return false;
    }
    const QString &processado = proc.Gerador.ArquivoFormatoXML;
    // (the writer makes nothing, without an alert, of a missing protocol: the signed file is kept then)
    if (processado.isEmpty()) {
        alertas = QStringList{QStringLiteral("Protocolo de autorização não informado")};
        return false;
    }
    // The signed element and a protocol that is one well-formed element make a well-formed file that
    // holds the signature (what setXMLOriginal would find by reading the whole file).
    const QString prot = protocolo.trimmed();
    if (doAssinador && prot.startsWith(QLatin1Char('<')) && prot.size() > 1 && prot.at(1).isLetter() &&
        LeXmlSeguro(prot) && DeclaraUTF8(processado)) {
        m_arvoreAssinada.reset();
        m_assinadoAqui.clear();
        m_xmlOriginal = processado;
        m_xmlAssinado = processado;
        return true;
    }
    setXMLOriginal(processado);
    return true;
}

QStringView NotaFiscal::NFeAssinada()
{
    const QString &xml = XMLAssinado();
    const QLatin1StringView abre("<NFe"), fecha("</NFe>");
    const qsizetype inicio = xml.indexOf(abre);
    if (inicio < 0)
        return {};
    // The text this note's signing gave is its declaration and the NFe element, which holds no other NFe:
    // the element's end is the text's (no search through the whole document for it).
    const bool doAssinador = !m_assinadoAqui.isEmpty() && m_xmlAssinado == m_assinadoAqui;
    const qsizetype fim =
        doAssinador && xml.endsWith(fecha) ? xml.size() - fecha.size() : xml.indexOf(fecha, inicio);
    return fim < 0 ? QStringView() : QStringView(xml).sliced(inicio, fim + fecha.size() - inicio);
}

QString NotaFiscal::ExtraiNFe(const QString &xml, QString &mensagem) const
{
    const QString nfe = InsereNamespace(xml, QStringLiteral("NFe"), kNamespaceNFe);
    if (nfe.isEmpty())
        mensagem = QStringLiteral("NFe não encontrada no XML");
    return nfe;
}

void NotaFiscal::Validar()
{
    const QString xml = m_xmlAssinado.isEmpty() ? m_xmlOriginal : m_xmlAssinado;
    const TNFe &nfe = *m_nfe;
    bool versaoOk = false;
    const TfscVersaoDF versao = DblToVersaoDF(versaoOk, nfe.infNFe.Versao);
    bool modeloOk = false;
    const TfscModeloDF modelo = StrToModeloDF(modeloOk, QString::number(nfe.Ide.modelo));
    const TLayOut layout = TNFeComponente::EhAutorizacao(versao, modelo, nfe.Ide.cUF)
                               ? TLayOut::LayNfeAutorizacao
                               : TLayOut::LayNfeRecepcao;
    QString mensagem;
    bool valido = false;
    if (!m_componente.SSL)
        throw EFscNFeException(QStringLiteral("Componente de assinatura não associado."));
    const QString schema = m_componente.GerarNomeArqSchema(layout, nfe.infNFe.Versao);
    // A document that is an NFe in its namespace (as written and signed here) is validated on the
    // tree parsed once; others have their NFe element taken out and put in that namespace first.
    // While the signed text stands, the signer's tree of it is used (and kept for a reader) instead of
    // reading it again.
    XmlDocPtr lido;
    xmlDoc *doc = m_arvoreAssinada && xml == m_textoArvore ? m_arvoreAssinada.get() : nullptr;
    if (!doc) {
        lido = LeXmlSeguro(xml);
        doc = lido.get();
    }
    if (NFeNoNamespace(doc)) {
        valido = m_componente.SSL->Validar(doc, schema, mensagem);
    } else {
        const QString elemento = ExtraiNFe(xml, mensagem);
        if (!elemento.isEmpty())
            valido = m_componente.SSL->Validar(elemento, schema, mensagem);
    }
    if (valido)
        return;
    m_erroValidacao = QStringLiteral("Falha na validação dos dados da nota: ") +
                      QString::number(nfe.Ide.nNF) + QLatin1Char('\n') + m_alertas;
    m_erroValidacaoCompleto = m_erroValidacao + QLatin1Char('\n') + mensagem;
    throw EFscNFeException(m_componente.Configuracoes.Geral.ExibirErroSchema ? m_erroValidacaoCompleto
                                                                             : m_erroValidacao);
}

bool NotaFiscal::VerificarAssinatura()
{
    const QString xml = m_xmlAssinado.isEmpty() ? m_xmlOriginal : m_xmlAssinado;
    QString mensagem;
    bool valida = false;
    const QString elemento = ExtraiNFe(xml, mensagem);
    if (!elemento.isEmpty()) {
        if (!m_componente.SSL)
            throw EFscNFeException(QStringLiteral("Componente de assinatura não associado."));
        valida = m_componente.SSL->VerificarAssinatura(elemento, mensagem, QStringLiteral("infNFe"));
    }
    if (!valida)
        m_erroValidacao = QStringLiteral("Falha na validação da assinatura da nota: ") +
                          QString::number(m_nfe->Ide.nNF) + QLatin1Char('\n') + mensagem;
    return valida;
}

QString NotaFiscal::NomeArquivoPadrao() const
{
    const QString id = NumID();
    if (id.isEmpty())
        throw EFscNFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return id + QStringLiteral("-nfe.xml");
}

QString NotaFiscal::PastaArquivoPadrao() const
{
    const TNFe &nfe = *m_nfe;
    const platform::TDateTime data =
        m_componente.Configuracoes.Arquivos.EmissaoPathNFe ? nfe.Ide.dEmi : platform::TDateTime::now();
    bool ok = false;
    const TfscModeloDF modelo = StrToModeloDF(ok, QString::number(nfe.Ide.modelo));
    return m_componente.GetPathNFe(data, nfe.Emit.CNPJCPF, nfe.Emit.IE, modelo);
}

QString NotaFiscal::CalcularNomeArquivoCompleto(QString nome, QString pasta)
{
    if (nome.isEmpty())
        nome = NomeArquivoPadrao();
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A name that carries its own folder keeps it.
    if (nome.contains(QLatin1Char('/')))
        return nome;
    if (pasta.trimmed().isEmpty())
        pasta = PastaArquivoPadrao();
    return normalizaPasta(pasta) + nome;
}

bool NotaFiscal::GravarXML(const QString &nome, const QString &pasta)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    m_nomeArq = CalcularNomeArquivoCompleto(nome, pasta);
    return m_componente.Gravar(m_nomeArq, m_xmlOriginal);
}

bool NotaFiscal::GravarTXT(const QString &nome, const QString &pasta)
{
    m_nomeArq = CalcularNomeArquivoCompleto(nome, pasta);
    const QString txt = GerarTXT();
    const QFileInfo info(m_nomeArq);
    const QString arquivo = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".txt");
    return m_componente.Gravar(arquivo, txt);
}

bool NotaFiscal::GravarStream(QBuffer &destino)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    if (destino.isOpen())
        destino.close();
    destino.setData(m_xmlOriginal.toUtf8());
    destino.open(QIODevice::ReadWrite);
    return true;
}

TNFeDANFE &NotaFiscal::ExigeDANFE() const
{
    if (!m_componente.DANFE)
        throw EFscNFeException(QStringLiteral("Componente DA") + m_componente.NomeModeloDFe() +
                               QStringLiteral(" não associado."));
    return *m_componente.DANFE;
}

void NotaFiscal::Imprimir()
{
    ExigeDANFE().ImprimirDANFE(m_nfe.get());
}

void NotaFiscal::ImprimirPDF()
{
    ExigeDANFE().ImprimirDANFEPDF(m_nfe.get());
}

bool NotaFiscal::ImprimirPDF(QIODevice &destino)
{
    TNFeDANFE &danfe = ExigeDANFE();
    if (auto *buffer = qobject_cast<QBuffer *>(&destino)) {
        const bool aberto = buffer->isOpen();
        if (aberto)
            buffer->close();
        buffer->setData(QByteArray());
        if (aberto)
            buffer->open(QIODevice::ReadWrite);
    }
    danfe.ImprimirDANFEPDF(destino, m_nfe.get());
    return true;
}

void NotaFiscal::EnviarEmail(const QString &para, const QString &assunto, const QStringList &mensagem,
                             bool enviaPDF, const QStringList &cc, const QStringList &anexos,
                             const QStringList &replyTo)
{
    if (!m_componente.MAIL)
        throw EFscNFeException(QStringLiteral("Componente ZAVoRaza não associado"));
    TNFeEmail email = MensagemEmail(para, assunto, mensagem, cc, anexos, replyTo);
    QBuffer xml;
    GravarStream(xml);
    email.XML = xml.data();
    email.NomeAnexoXML = NumID() + QStringLiteral("-nfe.xml");
    if (enviaPDF && m_componente.DANFE) {
        m_componente.DANFE->ImprimirDANFEPDF(m_nfe.get());
        email.Anexos.append(m_componente.DANFE->ArquivoPDF());
    }
    m_componente.EnviarEmail(email);
}

} // namespace tavil::fiscal
