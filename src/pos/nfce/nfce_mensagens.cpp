#include "pos/nfce/nfce_mensagens.h"

#include <QStringList>
#include <QXmlStreamReader>

#include "fiscal/issuing/configura_componente_nfe.h"

namespace tavil::pos {

namespace {

QString comBarra(QString pasta)
{
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString sePreenchido(const QString &atual, const QString &novo)
{
    return atual.isEmpty() ? novo : atual;
}

} // namespace

TDadosDocumentoConsumidor LeDocumentoConsumidor(const QByteArray &xml)
{
    TDadosDocumentoConsumidor d;
    QString xFant, xNome;
    QXmlStreamReader r(xml);
    QStringList caminho;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement()) {
            if (!caminho.isEmpty())
                caminho.removeLast();
            continue;
        }
        if (!r.isStartElement())
            continue;
        const QString nome = r.name().toString();
        const bool noEmitente = caminho.contains(QLatin1String("emit"));
        const bool noIde = !caminho.isEmpty() && caminho.last() == QLatin1String("ide");
        const bool noEndereco = !caminho.isEmpty() && caminho.last() == QLatin1String("enderEmit");
        static const QStringList kFolhas = {"qrCode", "urlChave", "xFant", "xNome", "UF",
                                            "tpAmb",  "nNF",      "serie", "nCFe"};
        if (!kFolhas.contains(nome)) {
            caminho << nome;
            continue;
        }
        const QString valor = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        if (nome == QLatin1String("qrCode"))
            d.qrCode = sePreenchido(d.qrCode, valor);
        else if (nome == QLatin1String("urlChave"))
            d.urlChave = sePreenchido(d.urlChave, valor);
        else if (nome == QLatin1String("xFant") && noEmitente)
            xFant = valor;
        else if (nome == QLatin1String("xNome") && noEmitente)
            xNome = valor;
        else if (nome == QLatin1String("UF") && noEndereco && noEmitente)
            d.uf = valor;
        else if (nome == QLatin1String("tpAmb") && noIde)
            d.tpAmb = valor;
        else if (nome == QLatin1String("nNF") && noIde)
            d.nNF = valor;
        else if (nome == QLatin1String("serie") && noIde)
            d.serie = valor;
        else if (nome == QLatin1String("nCFe") && noIde)
            d.nCFe = valor;
    }
    d.nomeEmitente = xFant.isEmpty() ? xNome : xFant;
    return d;
}

QString CaminhoPDFNFCe(const QString &pasta, const QString &chave)
{
    return comBarra(pasta) + fiscal::PastaLogNFCe() + QStringLiteral("NFCe/PDF/") + chave +
           QStringLiteral("-nfce.pdf");
}

QString CaminhoCancelamentoNFCe(const QString &pasta, const QString &chave)
{
    return comBarra(pasta) + fiscal::PastaLogNFCe() + QStringLiteral("Evento/Cancelamento/110111") + chave +
           QStringLiteral("01-procEventoNFe.xml");
}

QString CaminhoCFeEmitido(const QString &pasta, const QString &chave)
{
    return comBarra(pasta) + QStringLiteral("SAT/log/emitidos/CFe") + chave + QStringLiteral(".xml");
}

QString AssuntoEmailNFCe(const QString &nome, bool cancelamento)
{
    QString assunto = cancelamento ? QStringLiteral("Cancelamento de Nota Fiscal de Consumidor Eletrônica")
                                   : QStringLiteral("Nota Fiscal de Consumidor Eletrônica");
    if (!nome.trimmed().isEmpty())
        assunto += QStringLiteral(" - ") + nome.trimmed();
    return assunto;
}

namespace {

QStringList identificacao(const TDadosEmailNFCe &d, const QString &abertura)
{
    const QString nome =
        d.nome.trimmed().isEmpty() ? QStringLiteral("Cliente não informado") : d.nome.trimmed();
    return {abertura + d.numero + QLatin1Char('/') + d.serie + QStringLiteral("] emitida para:"),
            QStringLiteral("Razão Social: [") + nome + QLatin1Char(']'),
            QStringLiteral("Chave de acesso: [") + d.chave + QLatin1Char(']')};
}

QStringList rodape(const TDadosEmailNFCe &d)
{
    return {QStringLiteral("Este e-mail foi criado pelo sistema Tavil PRO - ") + d.fabricante +
                QLatin1Char('.'),
            d.siteFabricante};
}

} // namespace

QString CorpoEmailNFCe(const TDadosEmailNFCe &d)
{
    QStringList linhas = identificacao(
        d,
        QStringLiteral("Esta mensagem refere-se a Nota Fiscal de Consumidor Eletrônica de Número/Série ["));
    linhas << QStringLiteral("Protocolo: [") + d.protocolo + QLatin1Char(']') << QString()
           << QStringLiteral(
                  "Para verificar a autorização da SEFAZ referente à nota acima mencionada, acesse o "
                  "site da Secretaria de Fazenda do Estado e busque pela chave de acesso:")
           << d.urlConsulta << QString()
           << QStringLiteral("ou acesso o endereço abaixo para visualizar a nota fiscal de consumidor "
                             "eletrônica:")
           << d.qrCode << QString() << QString() << rodape(d);
    return linhas.join(QLatin1Char('\n'));
}

QString CorpoEmailCancelamentoNFCe(const TDadosEmailNFCe &d)
{
    QStringList linhas =
        identificacao(d, QStringLiteral("Esta mensagem refere-se ao cancelamento de Nota "
                                        "Fiscal de Consumidor Eletrônica de Número/Série ["));
    linhas << QString() << rodape(d);
    return linhas.join(QLatin1Char('\n'));
}

QString NumeroSerieModelo(const QString &numero, const QString &serie, const QString &modelo)
{
    return numero.trimmed().rightJustified(7, QLatin1Char('0')).right(7) + QLatin1Char('/') +
           serie.trimmed() + QLatin1Char('/') + modelo.trimmed();
}

QString TextoMessengerNFCe(const QString &cliente, const QString &numeroSerieModelo, const QString &emitente)
{
    return QStringLiteral("Olá ") + cliente + QStringLiteral(". \rSegue os documentos referente ao CFe *") +
           numeroSerieModelo + QStringLiteral("* emitidos pela empresa ") + emitente + QLatin1Char('.');
}

QString PalavrasDocumento(const TDadosDocumentoConsumidor &d, bool comArtigo)
{
    if (!d.nCFe.isEmpty())
        return (comArtigo ? QStringLiteral("o") : QString()) + QStringLiteral(" CF-e ") + d.nCFe;
    return (comArtigo ? QStringLiteral("a") : QString()) + QStringLiteral(" NFC-e ") + d.nNF +
           QStringLiteral(" / ") + d.serie;
}

QString TituloTextoCurto(const TDadosDocumentoConsumidor &d)
{
    return PalavrasDocumento(d, false) + QStringLiteral(" - Emitente ") + d.nomeEmitente;
}

QString CortaCaracteres(const QString &texto, int limite)
{
    int contados = 0;
    qsizetype i = 0;
    while (i < texto.size() && contados < limite) {
        i += (texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) ? 2
                                                                                                         : 1;
        ++contados;
    }
    return texto.left(i);
}

QString TextoCurto(const TDadosDocumentoConsumidor &d, const QString &link)
{
    const QString texto = QStringLiteral("Vc recebeu ") + PalavrasDocumento(d, true) +
                          QStringLiteral(" emitida por ") + d.nomeEmitente;
    return CortaCaracteres(texto, kLimiteTextoCurto) + QStringLiteral("! ") + link;
}

} // namespace tavil::pos
