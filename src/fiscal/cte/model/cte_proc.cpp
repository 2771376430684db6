#include "fiscal/cte/model/cte_proc.h"

#include <QFileInfo>

#include "fiscal/dfe/formato_campo.h"
#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/processed_wrappers.h"

namespace tavil::fiscal::cte {

using T = TfscTipoCampo;

namespace {

const QString kArquivoNaoEncontrado = QStringLiteral("Arquivo não encontrado");
const QString kNamespaceCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");

bool arquivoExiste(const QString &caminho)
{
    return !caminho.isEmpty() && QFileInfo(caminho).isFile();
}

QString leArquivo(const QString &caminho)
{
    TLeitor leitor;
    leitor.CarregarArquivo(caminho);
    return leitor.Arquivo();
}

// Values are escaped, so that an xMotivo with "&" or "<" still gives a file every reader opens.
QString elemento(const char *nome, const QString &valor)
{
    const QString n = QString::fromLatin1(nome);
    return QLatin1Char('<') + n + QLatin1Char('>') + EscapaXML(valor) + QStringLiteral("</") + n +
           QLatin1Char('>');
}

QString abreProtocolo(const QString &versao, const QString &id)
{
    QString s = QStringLiteral("<protCTe versao=\"") + EscapaXML(versao) + QStringLiteral("\"><infProt");
    if (!id.isEmpty())
        s += QStringLiteral(" Id=\"") + EscapaXML(id) + QLatin1Char('"');
    return s + QLatin1Char('>');
}

// The protocol rebuilt from a situation answer: its infProt group, or for a cancelled document (101)
// its infCanc group when it has one.
QString protocoloDaSituacao(const QString &texto, const QString &versao)
{
    TLeitor leitor;
    leitor.setArquivo(texto);
    leitor.setGrupo(texto);
    const bool cancelado =
        leitor.rCampo(T::tcStr, QStringLiteral("cStat")).toString() == QLatin1String("101");
    TLeitorGrupo fonte;
    if (cancelado)
        fonte = leitor.rExtrai(1, QStringLiteral("infCanc"));
    if (fonte.isEmpty())
        fonte = leitor.rExtrai(1, QStringLiteral("infProt"));
    if (fonte.isEmpty())
        leitor.setGrupo(QString()); // no source: every element empty
    auto campo = [&](const char *nome) {
        return leitor.rCampo(T::tcStr, QString::fromLatin1(nome)).toString();
    };
    const QString id = fonte.isEmpty() ? QString() : atributo(fonte.no(), "Id");
    QString s = abreProtocolo(versao, id);
    for (const char *nome : {"tpAmb", "verAplic", "chCTe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"})
        s += elemento(nome, campo(nome));
    s += QStringLiteral("</infProt>");
    if (!campo("cMsg").isEmpty())
        s += QStringLiteral("<infFisco>") + elemento("cMsg", campo("cMsg")) +
             elemento("xMsg", campo("xMsg")) + QStringLiteral("</infFisco>");
    return s + QStringLiteral("</protCTe>");
}

} // namespace

bool TProcCTe::GerarXML()
{
    auto alerta = [this](const char *id, const QString &tag, const QString &descricao, const QString &msg) {
        Gerador.wAlerta(QString::fromLatin1(id), tag, descricao, msg);
    };

    if (XML_CTe.isEmpty() && XML_prot.isEmpty()) {
        nProt.clear();
        QString textoCTe;
        if (arquivoExiste(PathCTe))
            textoCTe = leArquivo(PathCTe);
        else
            alerta("XR04", QStringLiteral("CTe"), QStringLiteral("CTe"), kArquivoNaoEncontrado);
        chCTe = ChaveDoDocumentoDFe(textoCTe, QStringLiteral("CTe"));
        if (chCTe.isEmpty())
            alerta("XR01", QStringLiteral("ID/CTe"), QStringLiteral("Numero da chave do CTe"),
                   kAlertaNenhumValor);

        const bool recibo = !PathRetConsReciCTe.isEmpty();
        const bool situacao = !PathRetConsSitCTe.isEmpty();
        QString protocolo;
        if (!recibo && !situacao) {
            if (!chCTe.isEmpty() || !nProt.isEmpty()) {
                // From the fields; the receipt time with the offset of the key's state, as the layouts
                // of 3.00 on require.
                protocolo =
                    abreProtocolo(Versao, Id) + elemento("tpAmb", TipoAmbienteToStr(tpAmb)) +
                    elemento("verAplic", verAplic) + elemento("chCTe", chCTe) +
                    elemento("dhRecbto",
                             DataHoraComFuso(dhRecbto, TFusoHorario::PorCodigoUF(chCTe.left(2).toInt()))) +
                    elemento("nProt", nProt) + elemento("digVal", digVal) +
                    elemento("cStat", QString::number(cStat)) + elemento("xMotivo", xMotivo) +
                    QStringLiteral("</infProt>");
                if (cMsg > 0 || !xMsg.isEmpty())
                    protocolo += QStringLiteral("<infFisco>") + elemento("cMsg", QString::number(cMsg)) +
                                 elemento("xMsg", xMsg) + QStringLiteral("</infFisco>");
                protocolo += QStringLiteral("</protCTe>");
            } else {
                alerta("XR06", QStringLiteral("RECIBO/SITUAÇÃO"), QStringLiteral("RECIBO/SITUAÇÃO"),
                       kArquivoNaoEncontrado);
            }
        } else if (recibo && !situacao) {
            if (!arquivoExiste(PathRetConsReciCTe)) {
                alerta("XR06", QStringLiteral("PROTOCOLO"), QStringLiteral("PROTOCOLO"),
                       kArquivoNaoEncontrado);
            } else {
                protocolo = ProtocoloDoReciboDFe(leArquivo(PathRetConsReciCTe), QStringLiteral("protCTe"),
                                                 QStringLiteral("chCTe"), chCTe, nProt, [&] {
                                                     alerta("XR01", QStringLiteral("PROTOCOLO/CTe"),
                                                            QStringLiteral("Numero do protocolo"),
                                                            kAlertaNenhumValor);
                                                 });
                if (!protocolo.isEmpty())
                    Gerador.ListaDeAlertas.clear();
            }
        } else if (situacao && !recibo) {
            if (!arquivoExiste(PathRetConsSitCTe))
                alerta("XR06", QStringLiteral("SITUAÇÃO"), QStringLiteral("SITUAÇÃO"), kArquivoNaoEncontrado);
            else
                protocolo = protocoloDaSituacao(leArquivo(PathRetConsSitCTe), Versao);
        }
        XML_CTe = textoCTe;
        XML_prot = protocolo;
    }

    if (Gerador.ListaDeAlertas.isEmpty() && !XML_CTe.isEmpty() && !XML_prot.isEmpty()) {
        chCTe = ChaveDoDocumentoDFe(XML_CTe, QStringLiteral("CTe"));
        bool ok = false;
        int modelo = chCTe.mid(20, 2).toInt(&ok);
        if (!ok)
            modelo = 57;
        QString wrapper = QStringLiteral("cteProc");
        QString tag = QStringLiteral("CTe");
        if (modelo == 64) {
            wrapper = QStringLiteral("GTVeProc");
            tag = QStringLiteral("GTVe");
        } else if (modelo == 67) {
            wrapper = QStringLiteral("cteOSProc");
            tag = QStringLiteral("CTeOS");
        }
        const QString documento = ElementoDoDocumentoDFe(XML_CTe, tag);
        if (documento.isEmpty()) {
            alerta("XR04", tag, tag, kAlertaConteudoInvalido);
        } else {
            Gerador.ArquivoFormatoXML = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") +
                                        wrapper + QStringLiteral(" versao=\"") + EscapaXML(Versao) +
                                        QStringLiteral("\" xmlns=\"") + kNamespaceCTe +
                                        QStringLiteral("\">") + documento + XML_prot + QStringLiteral("</") +
                                        wrapper + QLatin1Char('>');
        }
    }
    return Gerador.ListaDeAlertas.isEmpty();
}

} // namespace tavil::fiscal::cte
