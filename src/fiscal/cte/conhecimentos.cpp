/*
 * Holds CT-e documents, each as a tree of fields beside its XML text, and carries them through
 * loading, writing, signing, validation, saving, printing and e-mail. Text enters through LerXML
 * or the INI reader and fills the tree; GerarXML goes the other way and replaces the text, after
 * which a signed text is remembered only if the new one bears a signature. Signing therefore
 * writes the document twice, and a change to the tree reaches the text only at the next GerarXML.
 * The list class creates the items, splits a text into several documents and repeats the
 * operations over them.
 */
#include "fiscal/cte/conhecimentos.h"

#include <stdexcept>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/ini/cte_ini.h"
#include "fiscal/cte/xml/cte_reader.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/formato_campo.h"
#include "fiscal/dfe/signature_helpers.h"
#include "fiscal/dfe/xml_texto.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

namespace {

const QString kNamespaceCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");
const QString kCRLF = QStringLiteral("\r\n");

// An empty folder stays empty: adding the slash would turn a bare file name into a path at the
// root.
QString comBarra(const QString &pasta)
{
    return pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

QString raizDoModelo(int modelo)
{
    return modelo == 64   ? QStringLiteral("GTVe")
           : modelo == 67 ? QStringLiteral("CTeOS")
                          : QStringLiteral("CTe");
}

// One top-level element of a text: its exact characters and the local names of every element in it.
struct Peca
{
    QString texto;
    QStringList nomes;
};

// The text's top-level elements one after the other, each read by the XML parser on its own (so each may
// carry its own declaration); reading stops at the first part that is not a complete element.
std::vector<Peca> pecasDoTexto(const QString &texto)
{
    std::vector<Peca> pecas;
    qsizetype pos = 0;
    while (pos < texto.size()) {
        while (pos < texto.size() && texto.at(pos).isSpace())
            ++pos;
        if (pos >= texto.size())
            break;
        // Each round gives the parser only the remaining text, so the offsets inicio and fim count
        // from the start of resto and not of texto.
        const QString resto = texto.mid(pos);
        QXmlStreamReader leitor(resto);
        int nivel = 0;
        qint64 inicio = -1;
        qint64 fim = -1;
        Peca peca;
        while (!leitor.atEnd()) {
            const QXmlStreamReader::TokenType t = leitor.readNext();
            if (t == QXmlStreamReader::Invalid)
                break;
            if (t == QXmlStreamReader::StartElement) {
                // The reader may have looked one character ahead after the token before; the start tag
                // begins at its "<" (never inside it: "<" cannot appear in a tag).
                if (nivel == 0)
                    inicio = resto.lastIndexOf(QLatin1Char('<'), qsizetype(leitor.characterOffset()) - 1);
                ++nivel;
                // Names of nested elements are gathered too, which lets LoadFromString recognise a
                // document inside a wrapper element.
                peca.nomes << leitor.name().toString();
            } else if (t == QXmlStreamReader::EndElement) {
                if (--nivel == 0) {
                    fim = leitor.characterOffset();
                    break;
                }
            }
        }
        // No start or no matching end was found: the rest is given up, but the elements already
        // read are still returned.
        if (inicio < 0 || fim <= inicio)
            break;
        // The cut begins at the element's own "<", so an XML declaration or comment in front of it
        // is left out.
        peca.texto = resto.mid(qsizetype(inicio), qsizetype(fim - inicio));
        pecas.push_back(std::move(peca));
        // Moves past the element just read. In "<a/> <b/>" the first one ends at 4, the blank is
        // skipped, and the next round starts at 5.
        pos += qsizetype(fim);
    }
    return pecas;
}

// Tells whether the numeric code is too easy to guess: equal to the document number, one digit
// repeated eight times, or eight digits counting upwards.
bool codigoNumericoInvalido(int cCT, int nCT)
{
    if (cCT == nCT)
        return true;
    // For d = 3 the two refused values are 33333333 and 34567890; past 9 the count wraps to 0, so
    // d = 8 gives 89012345. With d = 0 they are 0 and 1234567, as an int keeps no leading zeros.
    for (int d = 0; d <= 9; ++d) {
        if (cCT == d * 11111111)
            return true;
        int sequencia = 0;
        for (int i = 0; i < 8; ++i)
            sequencia = sequencia * 10 + (d + i) % 10;
        if (cCT == sequencia)
            return true;
    }
    return false;
}

} // namespace

// The writer is bound to this object's own tree, so later changes to the tree are seen by GerarXML
// without passing it again. Model, version, environment and emission form are copied from the
// configuration here, whereas GerarXML reads the writer's options anew at each call.
Conhecimento::Conhecimento(TFscCTe &componente)
    : m_componente(componente), m_cte(std::make_unique<TCTe>()), m_writer(*m_cte)
{
    const TConfiguracoesCTe &conf = componente.Configuracoes();
    TIde &ide = m_cte->ide;
    ide.tpCTe = TpcteTipoCTe::tcNormal;
    ide.verProc = QStringLiteral("FscCTe");
    ide.indGlobalizado = TIndicador::tiNao;
    m_cte->infCTeNorm.infCteSub.indAlteraToma = TIndicador::tiNao;
    ide.modelo = conf.GeralCTe.ModeloDFCodigo();
    m_cte->infCTe.versao = NumeroDaVersaoCTe(conf.GeralCTe.VersaoDF);
    ide.tpAmb = conf.Dados.WebServices.Ambiente;
    ide.tpEmis = conf.Dados.Geral.FormaEmissao;
    if (componente.DACTE())
        ide.tpImp = componente.DACTE()->TipoDACTE();
}

// The one place that keeps both texts in step: a text without a signature empties m_xmlAssinado,
// so a signed copy of older content cannot outlive a change. XMLAssinado then signs again when
// asked.
void Conhecimento::setXMLOriginal(const QString &xml)
{
    m_xmlOriginal = FormaUTF8(xml);
    m_xmlAssinado = TemAssinatura(m_xmlOriginal) ? m_xmlOriginal : QString();
}

// Signs on demand, so this getter can rewrite the tree and the text, save a file and raise
// whatever Assinar raises.
const QString &Conhecimento::XMLAssinado()
{
    if (m_xmlAssinado.isEmpty())
        Assinar();
    return m_xmlAssinado;
}

// This and the two tests below judge by the status code in the tree's procCTe, so they follow the
// protocol data held there and not the XML text.
bool Conhecimento::Confirmado() const
{
    return TFscCTe::cStatConfirmado(m_cte->procCTe.cStat);
}

bool Conhecimento::Processado() const
{
    return TFscCTe::cStatProcessado(m_cte->procCTe.cStat);
}

bool Conhecimento::Cancelado() const
{
    return TFscCTe::cStatCancelado(m_cte->procCTe.cStat);
}

int Conhecimento::cStat() const
{
    return m_cte->procCTe.cStat;
}

QString Conhecimento::Msg() const
{
    return m_cte->procCTe.xMotivo;
}

// The access key without the letters in front of it; file names are built from it. It is empty
// while the document has no Id.
QString Conhecimento::NumID() const
{
    return shared::ApenasNumeros(m_cte->infCTe.Id).trimmed();
}

// The tree is read from the text as stored by setXMLOriginal, not from the argument, so both come
// from the same characters. The result is true whenever the call returns; a failure can show only
// as an exception.
bool Conhecimento::LerXML(const QString &xml)
{
    setXMLOriginal(xml);
    LerCTeXml(*m_cte, m_xmlOriginal);
    return true;
}

QString Conhecimento::GerarXML()
{
    TConfiguracoesCTe &conf = m_componente.Configuracoes();
    // Kept before writing, because the Id may differ once the writer has run.
    const QString idAnterior = m_cte->infCTe.Id;
    AplicaOpcoesGeral(conf.Dados.Geral, m_writer.Gerador.Opcoes);
    m_writer.Opcoes.NormatizarMunicipios = conf.Dados.Arquivos.NormatizarMunicipios;
    m_writer.Opcoes.PathArquivoMunicipios = conf.Dados.Arquivos.PathArquivoMunicipios;
    m_writer.FusoHorario = conf.Dados.WebServices.TimeZoneConf;
    m_writer.IdCSRT = conf.Dados.RespTec.IdCSRT;
    m_writer.CSRT = conf.Dados.RespTec.CSRT;
    m_writer.GerarXml();
    setXMLOriginal(m_writer.Gerador.ArquivoFormatoXML);
    // A file name already chosen follows a changed Id: the folder stays and the name is made anew
    // from the key. With an unchanged Id, a name picked by the caller is kept.
    if (!m_nomeArq.isEmpty() && idAnterior != m_cte->infCTe.Id)
        m_nomeArq = CalcularNomeArquivoCompleto({}, QFileInfo(m_nomeArq).path());
    // Kept for Validar, which adds these alerts to its error text.
    m_alertas = m_writer.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
    return m_xmlOriginal;
}

// The XML is written at once, so that the text matches the tree just filled from the INI data.
bool Conhecimento::LerArqIni(const QString &AIniString)
{
    LerCTeIni(*m_cte, AIniString, ConfigCTeIni(m_componente.Configuracoes()));
    GerarXML();
    return true;
}

QString Conhecimento::GerarCTeIni() const
{
    return cte::GerarCTeIni(*m_cte, ConfigCTeIni(m_componente.Configuracoes()));
}

// The order matters: clear the old signature, write, sign that text, fill in the QR code, write
// again. The second writing must give the same infCte as the first, or the signature no longer
// matches it.
void Conhecimento::Assinar()
{
    TDFeSSL *ssl = m_componente.SSL;
    if (!ssl)
        throw EFscCTeException(QStringLiteral("Componente de assinatura não associado."));
    TCTe &cte = *m_cte;
    // The issuer's CNPJ is compared with the certificate's only when no TemAntesDeAssinar hook is
    // set; with one, the certificate is not asked for its CNPJ here.
    if (!ssl->TemAntesDeAssinar()) {
        const QString recusa = ConfereCNPJCertificado(cte.emit.CNPJ, ssl->CNPJCertificado());
        if (!recusa.isEmpty())
            throw EFscCTeException(recusa);
    }
    // Written without any earlier signature, so that the document carries the one made now.
    cte.signature.Clear();
    GerarXML();
    const TModeloCTe modelo = m_componente.Configuracoes().GeralCTe.ModeloDF();
    const QString raiz = modelo == TModeloCTe::moGTVe    ? QStringLiteral("GTVe")
                         : modelo == TModeloCTe::moCTeOS ? QStringLiteral("CTeOS")
                                                         : QStringLiteral("CTe");
    ssl->Assinar(m_xmlOriginal, raiz, QStringLiteral("infCte"), cte.signature);
    // Can be filled in after signing because infCTeSupl stands beside infCte, and the signature
    // covers infCte alone.
    cte.infCTeSupl.qrCodCTe = m_componente.GetURLQRCode(cte.ide.cUF, cte.ide.tpAmb, cte.ide.tpEmis,
                                                        cte.infCTe.Id, cte.infCTe.versao);
    // Written again: the QR-code text and the signature held in the tree go in.
    GerarXML();
    m_xmlAssinado = m_xmlOriginal;

    const TConfiguracoesCTe &conf = m_componente.Configuracoes();
    // The signed file is saved now only when saving is on and not limited to processed documents.
    // A name worked out here is used for this one save and is not kept in m_nomeArq.
    if (conf.Dados.Arquivos.Salvar && !conf.ArquivosCTe.SalvarApenasCTeProcessados)
        m_componente.GravarDFe(m_nomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : m_nomeArq,
                               m_xmlAssinado);
}

// Failure is told by an empty result with the reason in mensagem, never by an EFscException from
// the extraction; callers test the result for emptiness before using it.
QString Conhecimento::ExtraiElemento(const QString &xml, const QString &elemento, QString &mensagem) const
{
    QString texto;
    try {
        texto = InsereNamespace(xml, elemento, kNamespaceCTe);
    } catch (const EFscException &e) {
        mensagem = e.mensagem();
        return {};
    }
    if (texto.isEmpty())
        mensagem = elemento + QStringLiteral(" não encontrada no XML");
    return texto;
}

// Checks up to two parts against their schemas, first the transport mode's element and then the
// whole document, and raises at the first that fails. A normal return means that both checks
// passed or that the first did not apply.
void Conhecimento::Validar()
{
    TDFeSSL *ssl = m_componente.SSL;
    if (!ssl)
        throw EFscCTeException(QStringLiteral("Componente de assinatura não associado."));
    // An unsigned document is validated as it stands; nothing is signed here.
    const QString xml = m_xmlAssinado.isEmpty() ? m_xmlOriginal : m_xmlAssinado;
    const TCTe &cte = *m_cte;
    const TIde &ide = cte.ide;
    const bool exibirCompleto = m_componente.Configuracoes().Dados.Geral.ExibirErroSchema;
    // Always throws, so no code after a call to it runs. Both messages are stored first, and
    // ExibirErroSchema only chooses which of them is raised; the short one leaves out the schema's
    // own message.
    const auto falha = [&](const QString &inicio, const QString &mensagem) {
        m_erroValidacao = inicio + QString::number(ide.nCT) + kCRLF + m_alertas;
        m_erroValidacaoCompleto = m_erroValidacao + kCRLF + mensagem;
        throw EFscCTeException(exibirCompleto ? m_erroValidacaoCompleto : m_erroValidacao);
    };

    // Model 57 has its mode checked when normal or substitute. Model 67 also needs road transport
    // and a service other than carriage of valuables, and model 64 is never checked for it.
    const bool comModal = (ide.tpCTe == TpcteTipoCTe::tcNormal || ide.tpCTe == TpcteTipoCTe::tcSubstituto) &&
                          (ide.modelo == 57 || (ide.modelo == 67 && ide.modal == TpcteModal::mdRodoviario &&
                                                ide.tpServ != TpcteTipoServico::tsTranspValores));
    if (comModal) {
        static const std::pair<TSchemaCTe, const char *> kElementos[] = {
            {TSchemaCTe::schcteModalRodoviario, "rodo"},  {TSchemaCTe::schcteModalRodoviarioOS, "rodoOS"},
            {TSchemaCTe::schcteModalAereo, "aereo"},      {TSchemaCTe::schcteModalAquaviario, "aquav"},
            {TSchemaCTe::schcteModalDutoviario, "duto"},  {TSchemaCTe::schcteModalFerroviario, "ferrov"},
            {TSchemaCTe::schcteMultiModal, "multimodal"},
        };
        // The mode is recognised from the XML text, not from the tree. A schema outside the table
        // leaves the element name at "infModal".
        const TSchemaCTe schema = TFscCTe::IdentificaSchemaModal(xml);
        QString elemento = QStringLiteral("infModal");
        for (const auto &[s, nome] : kElementos) {
            if (s == schema)
                elemento = QLatin1String(nome);
        }
        QString mensagem;
        const QString parte = ExtraiElemento(xml, elemento, mensagem);
        // The validator is not called when the element was not found, so mensagem still holds the
        // extraction's reason.
        if (parte.isEmpty() ||
            !ssl->Validar(parte, m_componente.GerarNomeArqSchemaModal(xml, cte.infCTe.versao), mensagem))
            falha(QStringLiteral("Falha na validação do Modal do Conhecimento: "), mensagem);
    }

    const TLayOutCTe layout = ide.modelo == 64   ? TLayOutCTe::LayCTeRecepcaoGTVe
                              : ide.modelo == 67 ? TLayOutCTe::LayCTeRecepcaoOS
                                                 : TLayOutCTe::LayCTeRecepcao;
    QString mensagem;
    // Only the element of the document's model is validated, so a wrapper around it is not held
    // against this schema.
    const QString documento = ExtraiElemento(xml, raizDoModelo(ide.modelo), mensagem);
    if (documento.isEmpty() ||
        !ssl->Validar(documento, m_componente.GerarNomeArqSchema(layout, cte.infCTe.versao), mensagem))
        falha(QStringLiteral("Falha na validação dos dados do Conhecimento: "), mensagem);
}

// Uses the signed text, which means an unsigned document is signed first and then checked. A bad
// signature or a missing element gives false with the reason in m_erroValidacao; exceptions from
// signing pass through.
bool Conhecimento::VerificarAssinatura()
{
    const QString xml = XMLAssinado();
    QString mensagem;
    bool valida = false;
    const QString elemento = ExtraiElemento(xml, raizDoModelo(m_cte->ide.modelo), mensagem);
    if (!elemento.isEmpty()) {
        // Reached without a signing component when the text was loaded already signed, since
        // XMLAssinado then had no need to call Assinar.
        if (!m_componente.SSL)
            throw EFscCTeException(QStringLiteral("Componente de assinatura não associado."));
        valida = m_componente.SSL->VerificarAssinatura(elemento, mensagem, QStringLiteral("infCte"));
    }
    if (!valida)
        m_erroValidacao = QStringLiteral("Falha na validação da assinatura do Conhecimento: ") +
                          QString::number(m_cte->ide.nCT) + kCRLF + mensagem;
    return valida;
}

// Runs all the rules and gathers a line for each one broken, so the user sees them together.
// Nothing is raised: the result is false and the text is kept in m_erroRegrasdeNegocios.
bool Conhecimento::ValidarRegrasdeNegocios()
{
    const TConfiguracoesCTe &conf = m_componente.Configuracoes();
    const TCTe &cte = *m_cte;
    const TIde &ide = cte.ide;
    QString erros;
    const auto regra = [&erros](bool cumprida, const QString &mensagem) {
        if (!cumprida)
            erros += mensagem + kCRLF;
    };
    const QString id = cte.infCTe.Id;
    const QDate emissao = ide.dhEmi.date();
    // Pads with zeros on the left to the width the key uses: series 1 becomes "001" and number 123
    // becomes "000000123".
    const auto numero = [](qint64 valor, int digitos) {
        return QStringLiteral("%1").arg(valor, digitos, 10, QLatin1Char('0'));
    };
    // Positions count from 0, and the first three characters are the prefix before the key. From
    // there come state (3), year and month (5 and 7), issuer (9), model (23), series (25), number
    // (28), emission form (37) and numeric code (38).
    const bool chaveConfere =
        id.mid(3, 2) == numero(ide.cUF, 2) && id.mid(5, 2) == numero(emissao.year() % 100, 2) &&
        id.mid(7, 2) == numero(emissao.month(), 2) &&
        id.mid(9, 14) == (shared::ApenasNumeros(cte.emit.CNPJ) + QString(14, QLatin1Char('0'))).left(14) &&
        id.mid(23, 2) == numero(ide.modelo, 2) && id.mid(25, 3) == numero(ide.serie, 3) &&
        id.mid(28, 9) == numero(ide.nCT, 9) && id.mid(37, 1) == TipoEmissaoToStr(ide.tpEmis) &&
        id.mid(38, 8) == numero(ide.cCT, 8);
    regra(chaveConfere, QStringLiteral("502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à "
                                       "concatenação dos campos correspondentes"));
    regra(!codigoNumericoInvalido(ide.cCT, ide.nCT),
          QStringLiteral("897-Rejeição: Código numérico em formato inválido "));
    regra(ide.tpAmb == conf.Dados.WebServices.Ambiente,
          QStringLiteral("252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do "
                         "ambiente do CT-e difere do ambiente do Web Service)"));
    regra(ide.serie <= 889,
          QStringLiteral("503-Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)"));
    // The first two digits of a municipality code are its state: 3550308 gives "35", to be equal
    // to the configured state code.
    regra(QString::number(cte.emit.enderEmit.cMun).left(2) == QString::number(conf.UFCodigo()),
          QStringLiteral("226-Rejeição: Código da UF do Emitente diverge da UF autorizadora"));
    // The heading is added only when a rule was broken, because an empty text is what means
    // success below. Storing it in either case also wipes the errors of an earlier run.
    if (!erros.isEmpty())
        erros = QStringLiteral("Erro(s) nas Regras de negócios do Conhecimento: ") +
                QString::number(ide.nCT) + kCRLF + erros;
    m_erroRegrasdeNegocios = erros;
    return erros.isEmpty();
}

// An empty name becomes the key followed by "-cte.xml", and raises when there is no key. An empty
// folder becomes the configured one for the issuer, chosen by issue date or by today's date as
// EmissaoPathCTe says.
QString Conhecimento::CalcularNomeArquivoCompleto(QString nome, QString pasta)
{
    if (nome.trimmed().isEmpty()) {
        const QString id = NumID();
        if (id.isEmpty())
            throw EFscCTeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
        nome = id + QStringLiteral("-cte.xml");
    }
    // A name that contains a slash is taken as a full path, and the folder argument is then
    // ignored.
    if (nome.contains(QLatin1Char('/')))
        return nome;
    if (pasta.trimmed().isEmpty()) {
        TConfiguracoesCTe &conf = m_componente.Configuracoes();
        const platform::TDateTime data =
            conf.ArquivosCTe.EmissaoPathCTe ? m_cte->ide.dhEmi : platform::TDateTime::now();
        pasta = conf.GetPathCTe(data, m_cte->emit.CNPJ, m_cte->emit.IE, 0);
    }
    return comBarra(pasta) + nome;
}

bool Conhecimento::GravarXML(const QString &nome, const QString &pasta)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    // Worked out after the XML is written, as the default name needs the Id. It is remembered even
    // if saving then fails, and later savings and GerarXML start from it.
    m_nomeArq = CalcularNomeArquivoCompleto(nome, pasta);
    return m_componente.GravarDFe(m_nomeArq, m_xmlOriginal);
}

// Rewrites the file the document came from or was last saved to, if it still exists, and then
// saves under the default path when that is a different one. After a second saving m_nomeArq holds
// the default path.
void Conhecimento::GravarXMLAtualizado()
{
    QString regravado;
    if (!m_nomeArq.isEmpty() && QFileInfo(m_nomeArq).isFile()) {
        regravado = m_nomeArq;
        GravarXML(regravado);
    }
    if (CalcularNomeArquivoCompleto() != regravado)
        GravarXML();
}

bool Conhecimento::GravarStream(QBuffer &destino)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    // UTF-8, as the document declares (an 8-bit code page would change accented letters and break the
    // signature).
    destino.close();
    // QBuffer ignores setData while it is open, hence the close before it. The buffer is handed
    // back closed, with its former content replaced.
    destino.setData(m_xmlOriginal.toUtf8());
    return true;
}

void Conhecimento::EnviarEmail(const QString &para, const QString &assunto, const QStringList &mensagem,
                               bool enviaPDF, const QStringList &cc, const QStringList &anexos,
                               const QStringList &replyTo)
{
    if (!m_componente.MAIL)
        throw EFscCTeException(QStringLiteral("Componente ZAVoRaza não associado"));
    TNFeEmail email = MensagemEmail(para, assunto, mensagem, cc, anexos, replyTo);
    QBuffer xml;
    GravarStream(xml);
    email.XML = xml.data();
    email.NomeAnexoXML = NumID() + QStringLiteral("-cte.xml");
    // Without a DACTE component the message goes out with no PDF and no error, even if one was
    // asked for.
    if (enviaPDF && m_componente.DACTE()) {
        // The PDF is made before its path is attached. The path is built here from PathPDF and the
        // key, so it has to agree with the name under which the DACTE component writes the file.
        m_componente.DACTE()->ImprimirDACTePDF(m_cte.get());
        email.Anexos << comBarra(m_componente.DACTE()->PathPDF()) + NumID() + QStringLiteral("-cte.pdf");
    }
    m_componente.EnviarEmail(email);
}

void Conhecimento::Imprimir()
{
    m_componente.ExigeDACTE().ImprimirDACTe(m_cte.get());
}

void Conhecimento::ImprimirPDF()
{
    m_componente.ExigeDACTE().ImprimirDACTePDF(m_cte.get());
}

void Conhecimento::ImprimirPDF(QIODevice &destino)
{
    TFscCTeDACTEClass &dacte = m_componente.ExigeDACTE();
    // Old bytes in a memory buffer could remain after the end of a shorter PDF, so it is emptied
    // first. Other devices are written to as they are.
    if (auto *buffer = qobject_cast<QBuffer *>(&destino))
        buffer->buffer().clear();
    dacte.ImprimirDACTePDF(destino, m_cte.get());
}

TConhecimentos::TConhecimentos(TFscCTe &componente) : m_componente(componente) {}

// Items are held by pointer, so the reference returned here stays valid when the list grows or
// shifts, until that item is removed.
Conhecimento &TConhecimentos::Add()
{
    m_itens.push_back(std::make_unique<Conhecimento>(m_componente));
    return *m_itens.back();
}

Conhecimento &TConhecimentos::Insert(int indice)
{
    // An index equal to Count() is allowed and appends; in Items and Delete the same index is out
    // of range.
    if (indice < 0 || indice > Count())
        throw std::out_of_range("TConhecimentos::Insert");
    auto it = m_itens.insert(m_itens.begin() + indice, std::make_unique<Conhecimento>(m_componente));
    return **it;
}

Conhecimento &TConhecimentos::Items(int indice)
{
    if (indice < 0 || indice >= Count())
        throw std::out_of_range("TConhecimentos::Items");
    return *m_itens[size_t(indice)];
}

void TConhecimentos::Delete(int indice)
{
    if (indice < 0 || indice >= Count())
        throw std::out_of_range("TConhecimentos::Delete");
    m_itens.erase(m_itens.begin() + indice);
}

void TConhecimentos::GerarCTe()
{
    for (auto &item : m_itens)
        item->GerarXML();
}

// An exception from one item ends the loop: those before it stay signed and those after it are
// untouched.
void TConhecimentos::Assinar()
{
    for (auto &item : m_itens)
        item->Assinar();
}

void TConhecimentos::Validar()
{
    for (auto &item : m_itens)
        item->Validar();
}

// Goes through every item and joins the messages of those that fail, so one bad signature does not
// hide the next. An exception from an item still ends the check.
bool TConhecimentos::VerificarAssinatura(QString &erros)
{
    erros.clear();
    if (m_itens.empty()) {
        erros = QStringLiteral("Nenhum CTe carregado");
        return false;
    }
    for (auto &item : m_itens) {
        if (!item->VerificarAssinatura())
            erros += item->ErroValidacao() + kCRLF;
    }
    return erros.isEmpty();
}

bool TConhecimentos::ValidarRegrasdeNegocios(QString &erros)
{
    erros.clear();
    for (auto &item : m_itens) {
        if (!item->ValidarRegrasdeNegocios())
            erros += item->ErroRegrasdeNegocios() + kCRLF;
    }
    return erros.isEmpty();
}

void TConhecimentos::Imprimir()
{
    m_componente.ExigeDACTE().ImprimirDACTe(nullptr);
}

void TConhecimentos::ImprimirPDF()
{
    m_componente.ExigeDACTE().ImprimirDACTePDF(nullptr);
}

void TConhecimentos::ImprimirPDF(QIODevice &destino)
{
    TFscCTeDACTEClass &dacte = m_componente.ExigeDACTE();
    if (auto *buffer = qobject_cast<QBuffer *>(&destino))
        buffer->buffer().clear();
    dacte.ImprimirDACTePDF(destino, nullptr);
}

bool TConhecimentos::LoadFromFile(const QString &caminhoArquivo, bool gerarCTe)
{
    QFile arquivo(caminhoArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EFscCTeException(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                   .arg(caminhoArquivo, arquivo.errorString()));
    // Remembers where the new items begin, so that documents loaded earlier keep their own file
    // names.
    const int antes = Count();
    const bool resultado = LoadFromString(DecodificaXml(arquivo.readAll()), gerarCTe);
    if (resultado) {
        // The name is set after loading, so a GerarXML run by gerarCTe still found it empty and
        // made no new name from the key.
        for (int i = antes; i < Count(); ++i)
            m_itens[size_t(i)]->setNomeArq(caminhoArquivo);
    }
    return resultado;
}

bool TConhecimentos::LoadFromStream(QIODevice &origem, bool gerarCTe)
{
    // A device with random access is read from its start, wherever it stood; a sequential one,
    // such as a socket, cannot seek and gives what is available.
    if (!origem.isSequential())
        origem.seek(0);
    return LoadFromString(DecodificaXml(origem.readAll()), gerarCTe);
}

bool TConhecimentos::LoadFromString(const QString &xml, bool gerarCTe)
{
    const std::vector<Peca> pecas = pecasDoTexto(xml);
    const auto algumaTem = [&pecas](const QString &nome) {
        for (const Peca &p : pecas) {
            if (p.nomes.contains(nome))
                return true;
        }
        return false;
    };
    // One root name is chosen for the whole text, with CTeOS before GTVe and GTVe before CTe. A
    // text with one CTeOS and one CTe therefore loads only the elements that contain CTeOS.
    const QString raiz = algumaTem(QStringLiteral("CTeOS"))  ? QStringLiteral("CTeOS")
                         : algumaTem(QStringLiteral("GTVe")) ? QStringLiteral("GTVe")
                                                             : QStringLiteral("CTe");
    for (const Peca &p : pecas) {
        // The name may lie deeper in the element; the wrapper is then passed to LerXML whole, with
        // whatever else it carries.
        if (!p.nomes.contains(raiz))
            continue;
        Conhecimento &item = Add();
        item.LerXML(p.texto);
        if (gerarCTe)
            item.GerarXML();
    }
    // Counts the whole list, items from earlier loads included.
    return Count() > 0;
}

bool TConhecimentos::GravarXML(const QString &pathNomeArquivo)
{
    const QFileInfo info(pathNomeArquivo);
    // A path that names only a folder leaves the file name empty, and each item then builds its
    // own from its key.
    const bool soPasta =
        pathNomeArquivo.isEmpty() || pathNomeArquivo.endsWith(QLatin1Char('/')) || info.isDir();
    const QString nome = soPasta ? QString() : info.fileName();
    // "saida/a.xml" gives the folder "saida" and the name "a.xml". A bare "a.xml" gives no folder,
    // so the configured one is used.
    const QString pasta =
        pathNomeArquivo.contains(QLatin1Char('/')) ? (soPasta ? pathNomeArquivo : info.path()) : QString();
    bool resultado = true;
    for (auto &item : m_itens) {
        if (!resultado)
            break;
        resultado = item->GravarXML(nome, pasta);
    }
    return resultado;
}

bool TConhecimentos::LoadFromIni(const QString &AIniString)
{
    Add().LerArqIni(AIniString);
    return Count() > 0;
}

// Only the first document is turned into INI text; an empty list gives an empty string.
QString TConhecimentos::GerarIni() const
{
    return m_itens.empty() ? QString() : m_itens.front()->GerarCTeIni();
}

} // namespace tavil::fiscal::cte
