// The consumer's NFC-e or CF-e sent electronically: by e-mail, queued for the messenger service, and the
// short text with a shortened consultation link by SMS or WhatsApp.
#include <QFile>

#include "fiscal/issuing/envio_nfe_mensagens.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_mensagens.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_venda.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/messaging/email_lists.h"
#include "shared/routines/messaging/messenger_queue.h"
#include "shared/routines/messaging/sms_sender.h"
#include "shared/routines/messaging/url_shortener.h"
#include "shared/routines/messaging/whatsapp_link.h"
#include "shared/routines/messaging/whatsapp_queue.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

using platform::MessageKind;
using platform::db::Transaction;

namespace {

const QString kStatusAutorizada = QStringLiteral("100");
const QString kStatusCancelada = QStringLiteral("135");

QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file when it exists (folders and name matched without regard to case), else empty.
QString existente(const QString &caminho)
{
    return LocalizaArquivoNFCe(caminho);
}

// The sale's issued NFC-e and its stored XML; the message shown (and empty returned) when it is missing.
QString xmlDaVenda(Transaction &t, const QString &pasta, int idVenda, const QString &mensagem,
                   TNFCeVenda &nfce)
{
    nfce = NFCeDaVenda(t, idVenda).value_or(TNFCeVenda());
    const QString chave = nfce.chave.trimmed();
    const QString xml = chave.isEmpty() ? QString() : existente(CaminhoArquivoNFCe(pasta, chave));
    if (xml.isEmpty())
        shared::MostraMensagem(mensagem, MessageKind::Information);
    return xml;
}

} // namespace

QString TNFCe::MsgNaoImprimir()
{
    return QStringLiteral(
        "A legislação faculta que por opção do adquirente da mercadoria, o DANFE NFC-e não seja impresso e "
        "seja enviado por meio eletrônico. \r\n\r\nNa Finalização de cada venda, existirá a opção de enviar "
        "via "
        "SMS, e-mail ou WhatsApp, orientamos que efetue o envio SEMPRE ! ");
}

bool TNFCe::EnviarEmailNFCe(int iIDNFVenda)
{
    platform::db::Connection &c = Connection();
    // It only reads: a missing file is told with no row held.
    Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
    TNFCeVenda nfce;
    const QString xml = xmlDaVenda(
        t, sCaminhoXMLs, iIDNFVenda,
        QStringLiteral("Arquivo XML da nota fiscal não encontrado. Não é possível enviar o e-mail."), nfce);
    if (xml.isEmpty())
        return false;
    const QString chave = nfce.chave.trimmed();
    const TConsumidorVendaPdv consumidor =
        LeVenda(t, iIDNFVenda).value_or(TDadosVendaPdv()).consumidor.value_or(TConsumidorVendaPdv());
    const int idCliente = nfce.idCliente;
    QString destinatarios = consumidor.email.trimmed();
    if (idCliente > 0) {
        if (!destinatarios.isEmpty() && !destinatarios.endsWith(QLatin1Char(';')))
            destinatarios += QLatin1Char(';');
        shared::EmailsCliente(destinatarios, c, true, idCliente);
    }
    t.commit();

    const QString status = nfce.status.trimmed();
    if (status != kStatusAutorizada && status != kStatusCancelada)
        return false; // nothing to send for a document neither authorised nor cancelled

    const fiscal::TTextosEnvioNFe textos = fiscal::LeTextosEnvioNFe();
    TDadosEmailNFCe d;
    d.numero = nfce.numero.trimmed();
    d.serie = nfce.serie.trimmed();
    d.nome = consumidor.nome.trimmed();
    d.chave = chave;
    d.protocolo = nfce.protocolo.trimmed();
    d.fabricante = textos.fabricante;
    d.siteFabricante = textos.siteFabricante;

    shared::TEmailData dados;
    dados.EMail = destinatarios;
    if (status == kStatusAutorizada) {
        const TDadosDocumentoConsumidor documento = LeDocumentoConsumidor(leArquivo(xml));
        const QString tabela =
            UrlConsultaTabela(documento.uf.toUpper(), documento.tpAmb == QLatin1String("2"));
        d.urlConsulta = tabela.isEmpty() ? documento.urlChave : tabela;
        d.qrCode = documento.qrCode;
        dados.Subject = AssuntoEmailNFCe(d.nome, false);
        dados.Body = CorpoEmailNFCe(d);
        const QString pdf = existente(CaminhoPDFNFCe(sCaminhoXMLs, chave));
        if (!pdf.isEmpty())
            dados.Attachment << pdf;
        dados.Attachment << xml;
    } else {
        dados.Subject = AssuntoEmailNFCe(d.nome, true);
        dados.Body = CorpoEmailCancelamentoNFCe(d);
        const QString evento = existente(CaminhoCancelamentoNFCe(sCaminhoXMLs, chave));
        if (!evento.isEmpty())
            dados.Attachment << evento;
    }
    shared::TEmail(c, dados, idCliente);
    return true;
}

bool TNFCe::EnviarMsgMessenger(int AIdVenda)
{
    platform::db::Connection &c = Connection();
    // It only reads: a missing file is told with no row held.
    Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
    TNFCeVenda nfce;
    const QString xml = xmlDaVenda(t, sCaminhoXMLs, AIdVenda,
                                   QStringLiteral("Arquivo XML da nota fiscal não encontrado. Não é possível "
                                                  "enviar a mensagem pelo WhatsApp."),
                                   nfce);
    if (xml.isEmpty())
        return false;
    const QString chave = nfce.chave.trimmed();
    platform::db::Query emitente(c, QStringLiteral("select NOME from V_EMITENTE"), &t);
    emitente.open();
    const QString nomeEmitente = emitente.eof() ? QString() : emitente.field(0).asString().trimmed();
    emitente.close();
    t.commit();

    const QString destino = nfce.dddCelular.trimmed() + nfce.celular.trimmed();
    if (shared::ApenasNumeros(destino).isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Celular do cliente não definido."), MessageKind::Information);
        return false;
    }
    const int vendedor = nfce.idVendedor;
    const QString texto = TextoMessengerNFCe(
        nfce.cliente.trimmed(), NumeroSerieModelo(nfce.numero, nfce.serie, nfce.modelo), nomeEmitente);
    QList<shared::TMensagemFila> lote{{destino, texto, QString()}};
    const QString status = nfce.status.trimmed();
    if (status == kStatusAutorizada) {
        for (const QString &arquivo : {existente(CaminhoPDFNFCe(sCaminhoXMLs, chave)), xml})
            if (!arquivo.isEmpty())
                lote << shared::TMensagemFila{destino, QString(), arquivo};
    } else if (status == kStatusCancelada) {
        const QString evento = existente(CaminhoCancelamentoNFCe(sCaminhoXMLs, chave));
        if (!evento.isEmpty())
            lote << shared::TMensagemFila{destino, kTextoCancelamentoMessenger, evento};
    }
    QString erro;
    if (!shared::EnfileiraLoteWhatsApp(c, shared::NumeroRemetenteFuncionario(vendedor, &c), lote, vendedor,
                                       &erro)) {
        shared::MostraMensagem(erro, MessageKind::Warning);
        return false;
    }
    return true;
}

QString TNFCe::ShortURL(const QString &aLongURL, const QString &aTitle, const QString &aToken)
{
    if (aLongURL.trimmed().isEmpty())
        return {};
    shared::TShortenerFactory fabrica = ConfiguracaoEncurtador
                                            ? shared::TShortenerFactory(ConfiguracaoEncurtador())
                                            : shared::TShortenerFactory();
    return fabrica.Shortener(aToken)->Shorten(aLongURL, aTitle);
}

bool TNFCe::EnviaWhats_Ou_SMS(int IDNFVenda, const QString &aCelular, bool aEnviaWhats, bool aEnviaSMS,
                              const QString &aToken)
{
    if (!aEnviaWhats && !aEnviaSMS)
        return false;
    platform::db::Connection &c = Connection();
    Transaction t(c);
    const std::optional<TCabecalhoVendaPdv> cabecalho = LeCabecalhoVenda(t, IDNFVenda);
    const TLinhaDocumentoVenda nfce = cabecalho ? LinhaNFCeVenda(t, IDNFVenda) : TLinhaDocumentoVenda();
    const TLinhaDocumentoVenda sat = cabecalho ? LinhaSATVenda(t, IDNFVenda) : TLinhaDocumentoVenda();
    t.commit();
    const QString pasta = shared::PastaXML();
    const QString chaveNFCe = nfce.chave.trimmed();
    const QString chaveSat = sat.chave.trimmed();
    QString arquivo;
    if (!chaveNFCe.isEmpty())
        arquivo = existente(CaminhoArquivoNFCe(pasta, chaveNFCe));
    else if (!chaveSat.isEmpty())
        arquivo = existente(CaminhoCFeEmitido(pasta, chaveSat));
    if (arquivo.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Arquivo XML da Nota Fiscal de Consumidor Eletrônica não "
                                              "encontrado.\rNão é possível enviar SMS."),
                               MessageKind::Information);
        return false;
    }
    if (shared::ApenasNumeros(aCelular).isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Celular do cliente não definido."), MessageKind::Information);
        return false;
    }
    const TDadosDocumentoConsumidor documento = LeDocumentoConsumidor(leArquivo(arquivo));
    const QString titulo = TituloTextoCurto(documento);
    QString link;
    if (!documento.qrCode.isEmpty())
        link = QStringLiteral("Confira em ") + ShortURL(documento.qrCode, titulo, aToken);
    else if (!chaveSat.isEmpty())
        link = QStringLiteral("Chave ") + chaveSat;
    const QString mensagem = TextoCurto(documento, link);
    if (aEnviaSMS)
        shared::TSMS(c).EnviaSMS(titulo, mensagem, aCelular, cabecalho ? cabecalho->idCliente : 0);
    if (aEnviaWhats)
        shared::TWhatsApp(c, aCelular, mensagem);
    return true;
}

} // namespace tavil::pos
