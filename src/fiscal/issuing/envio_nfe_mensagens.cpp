/*
 * Sends an issued NF-e or NFC-e to its recipient by e-mail or WhatsApp, together with the files
 * found for it on disk. The document row is read first, candidate file names are built from its
 * key, number and protocol, and each name is then looked up without regard to case. Building names
 * and finding files are separate steps, so a name in TArquivosNFe says nothing about whether the
 * file exists. The two routines that send files first pass through the same check of status, key
 * and XML; the WhatsApp link message needs just the document row.
 */
#include "fiscal/issuing/envio_nfe_mensagens.h"

#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/messaging/email_lists.h"
#include "shared/routines/messaging/url_shortener.h"
#include "shared/routines/messaging/whatsapp_link.h"
#include "shared/routines/messaging/whatsapp_queue.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::fiscal {

namespace {

// Also shown when the documents are to go by WhatsApp, since both routes share the check in
// autorizado.
const QString kNaoAutorizada =
    QStringLiteral("Nota Fiscal não Autorizada ou XML não encontrado! \rNão é possível mandar por email.");

// The file under `pasta` reached by `partes` from `i` on, each folder and the name compared without case
// when the exact one is missing (several folders may differ only by case: each is tried); empty when none.
QString localizaEm(const QString &pasta, const QStringList &partes, qsizetype i)
{
    // All parts are used up: the path counts only if it is a file, so a folder bearing the wanted
    // name is no match.
    if (i == partes.size())
        return QFileInfo(pasta).isFile() ? pasta : QString();
    const QString &parte = partes[i];
    // An empty part, as a doubled slash leaves, is skipped and the search stays in the same
    // folder.
    if (parte.isEmpty())
        return localizaEm(pasta, partes, i + 1);
    const QDir dir(pasta);
    // The exact name is tried first, but a dead end below it does not finish the search. With both
    // "Log" and "log" on disk and the file under "log", a request for "Log/x.xml" fails in the
    // first and succeeds in the second.
    if (QFileInfo::exists(dir.filePath(parte)))
        if (QString r = localizaEm(dir.filePath(parte), partes, i + 1); !r.isEmpty())
            return r;
    // The last part must be a file and the earlier ones folders. "." and ".." are left out so that
    // the descent cannot loop or climb.
    const auto filtro = i + 1 == partes.size() ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot;
    // Sorting by name gives a steady order when several spellings exist, and the exact one is
    // skipped because it was tried above.
    for (const QString &nome : dir.entryList(filtro | QDir::Hidden, QDir::Name))
        if (nome != parte && nome.compare(parte, Qt::CaseInsensitive) == 0)
            if (QString r = localizaEm(dir.filePath(nome), partes, i + 1); !r.isEmpty())
                return r;
    return {};
}

// The file on disk under the name `arquivo`, its folders and name compared without case when the exact
// name is missing (the transmission writes "log/NFe", the DANFE "LOG/PDF", older installations "Log");
// empty when none.
QString localiza(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return {};
    // The usual case ends here without listing a folder.
    if (QFileInfo(arquivo).isFile())
        return arquivo;
    const QStringList partes = QDir::cleanPath(arquivo).split(QLatin1Char('/'));
    // An absolute path splits with an empty first part: "/dados/Log/a.xml" gives "", "dados",
    // "Log", "a.xml", so the search starts at "/" with part 1. In a relative path the first part
    // is the starting folder and is taken exactly as written.
    const QString inicio = partes.first().isEmpty() ? QStringLiteral("/") : partes.first();
    return localizaEm(inicio, partes, 1);
}

bool existe(const QString &arquivo)
{
    return !localiza(arquivo).isEmpty();
}

// The key becomes part of file names, so exactly 44 ASCII digits are required; this also keeps
// separators and dots out of the paths.
bool chaveValida(const QString &chave)
{
    if (chave.size() != 44)
        return false;
    for (const QChar c : chave)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// An empty folder stays empty: adding the slash would turn a relative path into one from the root.
QString comBarra(QString pasta)
{
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// "000123" becomes "123". Text that is not a number, or is too large for 64 bits, comes back
// trimmed but otherwise unchanged.
QString semZeros(const QString &numero)
{
    bool ok = false;
    const qlonglong n = numero.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : numero.trimmed();
}

// What the senders need from the document row. `idCliente` is -1 when the row has no counterpart,
// because 0 is accepted as a valid id; `idVendedor` is 0 when there is none.
struct TDocumento
{
    bool achou = false;
    QString status, chave, numero, serie, modelo, protocolo, cliente, ddd, celular;
    int idCliente = -1;
    int idVendedor = 0;
    bool entrada = false; // the store's own entry document: its counterpart (ID_CLIENTE) is a supplier
};

TDocumento documento(platform::db::Connection &conexao, int idNFVenda, TfscModeloDF modelo)
{
    // In V_NFE the id in ID_CLIENTE refers to a supplier when TIPO is '0' and to a customer
    // otherwise, so the joins exclude each other and iif takes the mobile from the right table. An
    // entry does not join TB_NFVENDA either and therefore has no seller.
    const QString sql =
        modelo == TfscModeloDF::moNFCe
            ? QStringLiteral(
                  "select STATUS, ID_NFE, NF_NUMERO, NF_SERIE, NF_MODELO, PROTOCOLO, ID_CLIENTE, CLIENTE, "
                  "ID_VENDEDOR, DDD_CELUL, FONE_CELUL from V_NFCE where ID_NFVENDA = :ID")
            : QStringLiteral(
                  "select N.STATUS, N.ID_NFE, N.NF_NUMERO, N.NF_SERIE, N.NF_MODELO, N.PROTOCOLO, "
                  "N.ID_CLIENTE, N.CLIENTE, NF.ID_VENDEDOR, iif(N.TIPO = '0', F.DDD_CELUL, C.DDD_CELUL), "
                  "iif(N.TIPO = '0', F.FONE_CELUL, C.FONE_CELUL), N.TIPO from V_NFE N "
                  "left join TB_NFVENDA NF on NF.ID_NFVENDA = N.ID_NFVENDA and N.TIPO <> '0' "
                  "left join TB_CLIENTE C on C.ID_CLIENTE = N.ID_CLIENTE and N.TIPO <> '0' "
                  "left join TB_FORNECEDOR F on F.ID_FORNEC = N.ID_CLIENTE and N.TIPO = '0' "
                  "where N.ID_NFVENDA = :ID");
    platform::db::Query q(conexao, sql);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    TDocumento d;
    if (q.eof())
        return d;
    d.achou = true;
    d.status = q.field(0).asString().trimmed();
    d.chave = q.field(1).asString().trimmed();
    d.numero = q.field(2).asString();
    d.serie = q.field(3).asString();
    d.modelo = q.field(4).asString();
    d.protocolo = q.field(5).asString().trimmed();
    d.idCliente = q.field(6).isNull() ? -1 : q.field(6).asInteger();
    d.cliente = q.field(7).asString();
    d.idVendedor = q.field(8).isNull() ? 0 : q.field(8).asInteger();
    d.ddd = q.field(9).asString().trimmed();
    d.celular = q.field(10).asString().trimmed();
    // The NFC-e query returns 11 columns, 0 to 10. The model test must stay first, so that field
    // 11 is read only from the NF-e query that has it.
    d.entrada = modelo != TfscModeloDF::moNFCe && q.field(11).asString() == QLatin1String("0");
    return d;
}

// The name and e-mails of whom the document is addressed to: the customer, or the supplier of an entry.
struct TContraparte
{
    bool achou = false;
    QString nome, emailNfe, emailCont;
};

TContraparte contraparte(platform::db::Connection &conexao, const TDocumento &doc)
{
    platform::db::Query c(conexao, doc.entrada ? QStringLiteral("select NOME, EMAIL_NFE, EMAIL_CONT from "
                                                                "TB_FORNECEDOR where ID_FORNEC = :ID")
                                               : QStringLiteral("select NOME, EMAIL_NFE, EMAIL_CONT from "
                                                                "V_CLIENTES where ID_CLIENTE = :ID"));
    c.param(QStringLiteral("ID")).setInteger(doc.idCliente);
    c.open();
    TContraparte r;
    // An unknown id gives `achou` false and empty texts, which lets the e-mail keep the name from
    // the document row.
    if (c.eof())
        return r;
    r.achou = true;
    r.nome = c.field(0).asString();
    r.emailNfe = c.field(1).asString().trimmed();
    r.emailCont = c.field(2).asString().trimmed();
    return r;
}

std::vector<int> sequenciasCCe(platform::db::Connection &conexao, const QString &chave)
{
    std::vector<int> r;
    platform::db::Query q(conexao, QStringLiteral("select NSEQEVENTO from V_NFE_CCE where ID_NFE = :K"));
    q.param(QStringLiteral("K")).setString(chave);
    for (q.open(); !q.eof(); q.next())
        r.push_back(q.field(0).asInteger());
    return r;
}

// The document authorised with its XML on disk, and its files; false (the message shown) otherwise.
bool autorizado(platform::db::Connection &conexao, int idNFVenda, TfscModeloDF modelo, TDocumento &doc,
                TArquivosNFe &arquivos)
{
    // `doc` is filled even when the result is false, while `arquivos` is filled once status and
    // key have passed. Callers stop on false without a message of their own, because it was shown
    // here.
    doc = documento(conexao, idNFVenda, modelo);
    if (doc.achou && doc.status == QLatin1String("100") && chaveValida(doc.chave)) {
        arquivos = ArquivosNFe(comBarra(shared::PastaXML()), comBarra(platform::programFolder()), doc.chave,
                               doc.numero, doc.protocolo, modelo, sequenciasCCe(conexao, doc.chave));
        // Either place will do for the XML. An NFC-e has no `xmlLog`, and an empty name counts as
        // a missing file.
        if (existe(arquivos.xml) || existe(arquivos.xmlLog))
            return true;
    }
    shared::MostraMensagem(kNaoAutorizada, platform::MessageKind::Information);
    return false;
}

QString emitente(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select NOME from V_EMITENTE"));
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

QString xmlExistente(const TArquivosNFe &a)
{
    // The copy under Log/NFe is preferred to the one directly under Log; the result is the real
    // path on disk, or empty.
    const QString xml = localiza(a.xml);
    return xml.isEmpty() ? localiza(a.xmlLog) : xml;
}

} // namespace

// Builds names without touching the disk. Both folders must be empty or end in a slash, as the
// parts are simply joined. An invalid key gives an empty result, which the lookups treat as no
// files.
TArquivosNFe ArquivosNFe(const QString &pastaXml, const QString &pastaPrograma, const QString &chave,
                         const QString &numero, const QString &protocolo, TfscModeloDF modelo,
                         const std::vector<int> &sequencias)
{
    TArquivosNFe a;
    if (!chaveValida(chave))
        return a;
    const QString &x = pastaXml;
    const QString &p = pastaPrograma;
    // An NFC-e has just its XML and its PDF; slips, instalment booklet and correction letters stay
    // empty.
    if (modelo == TfscModeloDF::moNFCe) {
        a.xml = x + QStringLiteral("LogNFCE/NFCe/") + chave + QStringLiteral("-nfe.xml");
        a.danfe = x + QStringLiteral("LogNFCE/PDF/") + chave + QStringLiteral("-nfe.pdf");
        return a;
    }
    a.xml = x + QStringLiteral("Log/NFe/") + chave + QStringLiteral("-nfe.xml");
    a.xmlLog = x + QStringLiteral("Log/") + chave + QStringLiteral("-nfe.xml");
    a.danfe = x + QStringLiteral("Log/PDF/") + chave + QStringLiteral("-nfe.pdf");
    // A protocol names a file only when it is a plain number.
    bool protocoloNumerico = !protocolo.isEmpty();
    // isDigit also accepts digits of other scripts, hence the limit to ASCII. A protocol holding a
    // slash or a letter adds no names at all.
    for (const QChar c : protocolo)
        protocoloNumerico = protocoloNumerico && c.isDigit() && c.unicode() < 128;
    if (protocoloNumerico)
        a.procAntigos = {x + QStringLiteral("Log/") + protocolo + QStringLiteral("_v03.10-procNFe.xml"),
                         x + QStringLiteral("Log/") + protocolo + QStringLiteral("_v04.00-procNFe.xml")};
    // The two names use the number differently. "000123" becomes "123": the slips pad it to nine
    // places, "boleto_000000123-01.pdf" up to "-49.pdf", while the booklet takes it bare,
    // "Carnê_123.pdf".
    const QString n = semZeros(numero);
    for (int i = 1; i <= 49; ++i)
        a.boletos << p + QStringLiteral("PDF/boleto_") + n.rightJustified(9, QLatin1Char('0')) +
                         QLatin1Char('-') + QString::number(i).rightJustified(2, QLatin1Char('0')) +
                         QStringLiteral(".pdf");
    a.carne = p + QStringLiteral("PDF/Carnê_") + n + QStringLiteral(".pdf");
    // One candidate list for each correction sequence, in the order received; the program folder
    // serves as the events folder.
    for (const int s : sequencias)
        a.cartasCorrecao.push_back(CandidatosCartaCorrecao(x, p, chave, s));
    return a;
}

// The order and number of entries are a contract with CartaCorrecaoExistente, which goes by
// position: 0 to 2 are the same file name in three folders, 3 to 6 are other names. Sequence 3
// appears as "3" in entries 3 and 5 and as "03" in the others.
QStringList CandidatosCartaCorrecao(const QString &pastaXml, const QString &pastaEventos,
                                    const QString &chave, int sequencia)
{
    const QString &x = pastaXml;
    const QString s1 = QString::number(sequencia);
    const QString s2 = s1.rightJustified(2, QLatin1Char('0'));
    return {x + QStringLiteral("Log/CCe/110110") + chave + s2 + QStringLiteral("-ProcEventoNFe.xml"),
            x + QStringLiteral("Log/110110") + chave + s2 + QStringLiteral("-ProcEventoNFe.xml"),
            pastaEventos + QStringLiteral("Log/Evento/CCe/110110") + chave + s2 +
                QStringLiteral("-ProcEventoNFe.xml"),
            x + QStringLiteral("Log/CCe/") + chave + QStringLiteral("110110") + s1 +
                QStringLiteral("-ProcEventoNFe.xml"),
            x + QStringLiteral("Log/CCe/") + chave + QStringLiteral("110110") + s2 +
                QStringLiteral("-ProcEventoNFe.xml"),
            x + QStringLiteral("Log/CCe/") + s1 + QLatin1Char('-') + chave +
                QStringLiteral("-ProcEventoNFe.xml"),
            x + QStringLiteral("Log/PDF/") + chave + QStringLiteral("110110") + s2 +
                QStringLiteral("-ProcEventoNFe.PDF")};
}

QString LocalizaArquivo(const QString &arquivo)
{
    return localiza(arquivo);
}

QStringList CartaCorrecaoExistente(const QStringList &c)
{
    QStringList r;
    // The loops below index up to 6, so a shorter list yields nothing.
    if (c.size() < 7)
        return r;
    // The first three are copies of one file, so the search stops at the first hit and the letter
    // is not sent twice from different folders.
    for (int i = 0; i < 3; ++i)
        if (const QString a = localiza(c[i]); !a.isEmpty()) {
            r << a;
            break;
        }
    // The remaining names do not replace one another: each one found is added, the PDF of the
    // letter among them.
    for (int i = 3; i < 7; ++i)
        if (const QString a = localiza(c[i]); !a.isEmpty())
            r << a;
    return r;
}

TTextosEnvioNFe LeTextosEnvioNFe()
{
    auto le = [](const char *secao, const char *chave) {
        return shared::LeConfiguracaoInstalacao(QString::fromLatin1(secao), QString::fromLatin1(chave))
            .trimmed();
    };
    // The values are assigned by position, so their order must follow the members of
    // TTextosEnvioNFe. An unset one is used as it comes back, trimmed.
    return {le("NFE_ENVIO", "PORTAL"), le("NFE_ENVIO", "CONSULTA"), le("CONFIG", "NOME_FABRICANTE"),
            le("CONFIG", "SITE_FABRICANTE")};
}

QString AssuntoEmailNFe(const QString &nomeEmitente)
{
    return QStringLiteral("Nota Fiscal Eletrônica - ") + nomeEmitente;
}

QString CorpoEmailNFe(const QString &numero, const QString &serie, const QString &destinatario,
                      const QString &chave, const QString &protocolo, const TTextosEnvioNFe &t)
{
    // A recipient of blanks alone counts as missing, which also covers an NFC-e whose typed name
    // is blank.
    const QString nome =
        destinatario.trimmed().isEmpty() ? QStringLiteral("Cliente não informado") : destinatario;
    // Number and series lose their leading zeros: "000123" and "001" are written as [123/1].
    return QStringLiteral("Esta mensagem refere-se a Nota Fiscal Eletrônica de Número/Série [") +
           semZeros(numero) + QLatin1Char('/') + semZeros(serie) +
           QStringLiteral("] emitida para:\nRazão Social: [") + nome +
           QStringLiteral("]\nChave de acesso: [") + chave + QStringLiteral("]\nProtocolo: [") + protocolo +
           QStringLiteral(
               "]\n\nPara verificar a autorização da SEFAZ referente a nota acima mencionada, acesse o "
               "site da Secretaria de Fazenda do Estado ou \nacesse o site ") +
           t.portal + QStringLiteral("\n\nEste e-mail foi criado pelo sistema Tavil PRO - ") + t.fabricante +
           QStringLiteral(".\n") + t.siteFabricante;
}

void EnviaNotaPorEmail(platform::db::Connection &conexao, int idNFVenda, const QString &emailCopia,
                       TfscModeloDF modelo, bool incluiTransportador, bool perguntaBoletos)
{
    TDocumento doc;
    TArquivosNFe arq;
    if (!autorizado(conexao, idNFVenda, modelo, doc, arq))
        return;
    const QString nomeEmitente = emitente(conexao);

    // The recipient: the customer of an NF-e; the name typed on an NFC-e (the customer's addresses when
    // the coupon has one).
    QString destinatario = doc.cliente;
    QString enderecos;
    const int idCliente = doc.idCliente;
    // When a typed name was recorded it replaces the name from the view, even if it is blank.
    if (modelo == TfscModeloDF::moNFCe) {
        platform::db::Query n(conexao,
                              QStringLiteral("select NOME from TB_NFVENDA_NOME where ID_NFVENDA = :ID"));
        n.param(QStringLiteral("ID")).setInteger(idNFVenda);
        n.open();
        if (!n.eof())
            destinatario = n.field(0).asString();
    }
    // Without a counterpart (-1) no address is looked up here, and the carrier may still supply
    // one below.
    if (idCliente >= 0) {
        const TContraparte c = contraparte(conexao, doc);
        if (c.achou) {
            // The registered name is taken for an NF-e alone; on an NFC-e it would overwrite the
            // typed name chosen above.
            if (modelo == TfscModeloDF::moNFe)
                destinatario = c.nome;
            // The NF-e address comes first and the accounting one is the fallback. The list then
            // goes through the supplier or customer routine, matching the table the id belongs to.
            enderecos = c.emailNfe.isEmpty() ? c.emailCont : c.emailNfe;
        }
        if (doc.entrada)
            shared::EmailsFornecedor(enderecos, conexao, false, idCliente);
        else
            shared::EmailsCliente(enderecos, conexao, false, idCliente);
    }
    if (incluiTransportador) {
        platform::db::Query t(
            conexao, QStringLiteral("select ID_FORNEC from TB_NFV_TRANSPORTADOR where ID_NFVENDA = :ID"));
        t.param(QStringLiteral("ID")).setInteger(idNFVenda);
        t.open();
        if (!t.eof() && !t.field(0).isNull())
            shared::EmailsFornecedor(enderecos, conexao, true, t.field(0).asInteger());
    }

    QStringList anexos;
    // Missing files are skipped silently, so the mail goes out with whatever exists; the path
    // attached is the spelling found on disk.
    auto anexa = [&](const QString &arquivo) {
        if (const QString a = localiza(arquivo); !a.isEmpty())
            anexos << a;
    };
    anexa(arq.danfe);
    if (modelo == TfscModeloDF::moNFCe) {
        anexa(arq.xml);
    } else {
        // The question appears at the first slip that exists, and once per mail. With no slip on
        // disk the user is not asked, and with `perguntaBoletos` false the slips are attached
        // without asking.
        bool perguntado = false;
        for (const QString &boleto : arq.boletos) {
            if (!existe(boleto))
                continue;
            if (perguntaBoletos && !perguntado) {
                perguntado = true;
                const QString guardado =
                    shared::LeParametroIni(shared::ArquivoIniLocal, QStringLiteral("Fiscor"),
                                           QStringLiteral("EnviarBoletosPDF"), platform::ftString,
                                           QStringLiteral("N"))
                        .toString();
                int flags = platform::MbYesNo | platform::MbIconQuestion;
                // The previous answer picks the default button: with "N", which is also the value
                // when nothing is stored, Enter means No.
                if (guardado == QLatin1String("N"))
                    flags |= platform::MbDefButton2;
                const bool sim =
                    shared::CaixaMensagem(QStringLiteral("Deseja enviar os boletos em PDF no e-mail?"),
                                          QStringLiteral("Atenção"), flags) == platform::AnswerYes;
                // Remembering the answer is a convenience: if the ini file cannot be written, the
                // mail still follows the answer just given.
                try {
                    shared::GravaParametroIni(shared::ArquivoIniLocal, QStringLiteral("Fiscor"),
                                              QStringLiteral("EnviarBoletosPDF"), platform::ftString,
                                              sim ? QStringLiteral("S") : QStringLiteral("N"));
                } catch (const shared::IniWriteError &) {
                }
                // Leaves the slips out but goes on with the booklet, the XML and the letters.
                if (!sim)
                    break;
            }
            anexos << localiza(boleto);
        }
        anexa(arq.carne);
        // One XML is attached, from the first place that has it, whereas each of the older
        // protocol-named files found is added below.
        anexa(xmlExistente(arq));
        for (const QString &antigo : arq.procAntigos)
            anexa(antigo);
        for (const QStringList &carta : arq.cartasCorrecao)
            anexos << CartaCorrecaoExistente(carta);
    }

    shared::TEmailData dados;
    dados.EMail = enderecos;
    dados.EMailCC = emailCopia;
    dados.Subject = AssuntoEmailNFe(nomeEmitente);
    dados.Body =
        CorpoEmailNFe(doc.numero, doc.serie, destinatario, doc.chave, doc.protocolo, LeTextosEnvioNFe());
    dados.Attachment = anexos;
    // An entry's counterpart is a supplier: the mail is recorded for no customer.
    shared::TEmail(conexao, dados, doc.entrada ? -1 : idCliente);
}

// Sends a text with a consultation link and no files, so neither the status nor the XML on disk is
// examined. An unknown document ends the call without a message.
void EnviaNotaPorWhatsApp(platform::db::Connection &conexao, int idNFVenda, const PerguntaCelular &pergunta)
{
    const TDocumento doc = documento(conexao, idNFVenda, TfscModeloDF::moNFe);
    if (!doc.achou)
        return;
    const QString nome = contraparte(conexao, doc).nome;
    QString numero = doc.ddd + doc.celular;
    // The number is offered for editing in place, and the edited text is what gets used below. A
    // missing callback counts as a cancelled question.
    if (!pergunta ||
        !pergunta(QStringLiteral("Contato do cliente %1").arg(nome), QStringLiteral("Celular"), numero))
        return;
    // Counts characters, not digits. A nine-character mobile without its area code is refused;
    // with a two-character code in front it has 11 and passes.
    if (numero.size() <= 9) {
        shared::MostraMensagem(
            QStringLiteral("Não foi possível enviar mensagem pelo WhatsApp para o telefone \"%1\"")
                .arg(numero),
            platform::MessageKind::Information);
        return;
    }
    const TTextosEnvioNFe textos = LeTextosEnvioNFe();
    QString portal = textos.portal;
    // The CONSULTA text is joined to the portal with nothing in between, so it has to bring its
    // own leading slash.
    while (portal.endsWith(QLatin1Char('/')))
        portal.chop(1);
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("tipoConsulta"), QStringLiteral("completa"));
    consulta.addQueryItem(QStringLiteral("tipoConteudo"), QStringLiteral("OsNpphX6vt7="));
    consulta.addQueryItem(QStringLiteral("nfe"), doc.chave);
    // Fully encoded because the link travels inside a message and through the shortener, where raw
    // special characters could break it.
    const QString link = portal + textos.consulta + QLatin1Char('?') + consulta.toString(QUrl::FullyEncoded);
    const QString token = shared::LeParametro(conexao, QStringLiteral("URL_SHORTENER_TOKEN"));
    const QString curto = shared::TShortenerFactory().Shortener(token)->Shorten(link, doc.chave);
    const QString mensagem =
        QStringLiteral("Nota Fiscal Eletrônica - ") + emitente(conexao) + QStringLiteral(". Número Série [") +
        semZeros(doc.numero) + QLatin1Char(' ') + semZeros(doc.serie) + QStringLiteral("] emitida para: ") +
        nome + QStringLiteral(". Chave de acesso: [") + doc.chave +
        QStringLiteral("]Para verificar a autorização da SEFAZ referente a nota acima "
                       "mencionada, acesse o site da Secretaria de Fazenda do Estado ou \nacesse ") +
        curto;
    shared::TWhatsApp(conexao, numero, mensagem);
}

void EnviaDocumentosPorWhatsApp(platform::db::Connection &conexao, int idNFVenda, TfscModeloDF modelo)
{
    TDocumento doc;
    TArquivosNFe arq;
    if (!autorizado(conexao, idNFVenda, modelo, doc, arq))
        return;
    shared::TParametroMessenger p;
    // The message goes out in the name of the document's seller; an entry reaches this point with
    // seller 0.
    p.numeroOrigem = shared::NumeroRemetenteFuncionario(doc.idVendedor, &conexao);
    p.numeroDestino = doc.ddd + doc.celular;
    p.idFuncionario = doc.idVendedor;
    QString texto = QStringLiteral("Olá <NOME_CLIENTE>. \rSegue os documentos referente a nota fiscal "
                                   "*<NUMERO_SERIE_MODELO>* emitida pela empresa <NOME_EMITENTE>.");
    texto.replace(QStringLiteral("<NOME_CLIENTE>"), doc.cliente);
    texto.replace(QStringLiteral("<NOME_EMITENTE>"), emitente(conexao));
    // The number is padded to seven places: number 123, series 1 and model 55 give "0000123/1/55".
    texto.replace(QStringLiteral("<NUMERO_SERIE_MODELO>"),
                  semZeros(doc.numero).rightJustified(7, QLatin1Char('0')) + QLatin1Char('/') +
                      doc.serie.trimmed() + QLatin1Char('/') + doc.modelo.trimmed());
    p.mensagem = texto;
    // The greeting is queued before the files, each of which becomes a message of its own.
    shared::EnfileiraMensagemWhatsApp(p);
    auto enfileira = [&](const QString &arquivo) {
        const QString real = localiza(arquivo);
        if (real.isEmpty())
            return;
        // The copy keeps sender, recipient and employee; the text is cleared so the greeting is
        // not repeated with each file.
        shared::TParametroMessenger a = p;
        a.mensagem.clear();
        a.caminhoArquivo = real;
        shared::EnfileiraMensagemWhatsApp(a);
    };
    enfileira(arq.danfe);
    enfileira(xmlExistente(arq));
    // Letters belong to the NF-e. Payment slips and the booklet are not queued on this route,
    // unlike in the e-mail.
    if (modelo == TfscModeloDF::moNFe)
        for (const QStringList &carta : arq.cartasCorrecao)
            for (const QString &arquivo : CartaCorrecaoExistente(carta))
                enfileira(arquivo);
}

} // namespace tavil::fiscal
