/*
 * Registers and cancels the delivery receipt of an NF-e, keeping one table row per receipt with
 * the answers to both events. ProcessaComprovante saves the picture, hashes it, commits the row as
 * pending, sends the event built from that row and then stores the answer in a second transaction.
 * CancelaComprovante works on a row already registered and fills only its cancellation columns.
 * The two refusal functions read those status columns to decide what may be done next, with "135"
 * as the mark of a registered event. Values are expected to have passed ValidaComprovante before
 * they are processed.
 */
#include "issuer/events/comprovante_entrega.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/eventos_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::issuer {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;
using shared::MostraMensagem;

namespace {

// Returns a reference to a static function object, so DefineVersaoAplicativoComprovante can assign
// through it and novoEvento sees the replacement at its next call. It is created on first use,
// which avoids depending on the order in which globals are built.
std::function<QString()> &versaoAplicativo()
{
    static std::function<QString()> v = [] { return shared::VersaoProgramaEmbutida(); };
    return v;
}

QString comBarra(QString pasta)
{
    // An empty folder stays empty, so the path built from it is relative instead of starting at
    // the root.
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// Binds a date and time without milliseconds, or NULL when it is invalid, so a missing answer time
// does not become a made-up date.
void dataHora(Query &q, const char *nome, const QDateTime &valor)
{
    if (valor.isValid())
        q.param(QString::fromLatin1(nome)).setDateTime(fiscal::SemMilissegundos(valor));
    else
        q.param(QString::fromLatin1(nome)).setNull();
}

// The NF-e's file the event is made for (the copies: log/NFe/, then log/).
QString arquivoNFe(const QString &chave)
{
    const QString base = comBarra(shared::PastaXML());
    // The first folder that holds the file wins, so a copy in log/NFe/ hides one in log/.
    for (const QString &pasta : {QStringLiteral("log/NFe/"), QStringLiteral("log/")}) {
        const QString caminho = base + pasta + chave + QStringLiteral("-nfe.xml");
        if (QFile::exists(caminho))
            return caminho;
    }
    // When neither copy exists the preferred path is still returned; preparaComponente tests it
    // again and names it in its error.
    return base + QStringLiteral("log/NFe/") + chave + QStringLiteral("-nfe.xml");
}

TComprovanteEntrega leLinha(const Query &q)
{
    TComprovanteEntrega c;
    // Texts are trimmed because the statuses are later compared with exactly "135", and padding
    // from the column would break the match.
    const auto texto = [&](const char *n) { return q.field(QString::fromLatin1(n)).asString().trimmed(); };
    // NULL becomes an invalid QDateTime, the counterpart of what dataHora writes.
    const auto dh = [&](const char *n) {
        return q.field(QString::fromLatin1(n)).isNull() ? QDateTime()
                                                        : q.field(QString::fromLatin1(n)).asDateTime();
    };
    c.id = q.field(QStringLiteral("ID_NFE_COMP_ENTREGA")).asInteger();
    c.idRegistro = q.field(QStringLiteral("ID_REGISTRO")).asInteger();
    c.nSeqEvento = q.field(QStringLiteral("NSEQEVENTO")).asInteger();
    c.dhEntrega = dh("DH_ENTREGA");
    c.documento = texto("NUMERO_DOCUMENTO");
    c.nome = texto("NOME");
    c.latitude = q.field(QStringLiteral("LATITUDE")).asDouble();
    c.longitude = q.field(QStringLiteral("LONGITUDE")).asDouble();
    c.hash = texto("HASH_ENTREGA");
    c.dhHash = dh("DH_HASH_ENTREGA");
    c.status = texto("STATUS");
    c.statusDes = texto("STATUS_DES");
    c.protocolo = texto("PROTOCOLO_CE");
    c.lote = texto("ID_LOTE");
    c.dhAuto = dh("DH_AUTO");
    c.statusCanc = texto("STATUS_CANC");
    c.statusDesCanc = texto("STATUS_DES_CANC");
    c.protocoloCanc = texto("PROTOCOLO_CE_CANC");
    c.loteCanc = texto("ID_LOTE_CANC");
    c.dhAutoCanc = dh("DH_AUTO_CANC");
    return c;
}

TComprovanteEntrega leComprovante(platform::db::Connection &conexao, int id)
{
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(
        conexao,
        QStringLiteral("select * from TB_NFE_COMP_ENTREGA where ID_NFE_COMP_ENTREGA = :ID_NFE_COMP_ENTREGA"),
        &t);
    q.param(QStringLiteral("ID_NFE_COMP_ENTREGA")).setInteger(id);
    q.open();
    // A row that is not found comes back as a default receipt with id 0, not as an exception.
    return q.eof() ? TComprovanteEntrega{} : leLinha(q);
}

// The component set for the NF-e with the document loaded; raises when its file is missing.
void preparaComponente(fiscal::TFscNFe &nfe, platform::db::Connection &conexao, const QString &chave)
{
    fiscal::ConfiguraComponenteNFe(nfe, fiscal::TfscModeloDF::moNFe, conexao);
    const QString arquivo = arquivoNFe(chave);
    if (!QFile::exists(arquivo))
        throw std::runtime_error(
            (QStringLiteral("XML ") + arquivo + QStringLiteral(" não encontrado.")).toStdString());
    // Documents from an earlier load are dropped, so the component holds only the NF-e of this
    // event.
    nfe.NotasFiscais.Clear();
    nfe.NotasFiscais.LoadFromFile(arquivo);
}

// Builds the part shared by registration and cancellation; the caller adds the fields of its own
// event. The reference points into the component's event list, so it must not be used after that
// list is cleared or the component is gone.
fiscal::TInfEvento &novoEvento(fiscal::TFscNFe &nfe, const QString &chave, fiscal::TfscTpEvento tipo, int seq)
{
    // With the list emptied first, the callers can read the answer from the first item.
    nfe.EventoNFe.Evento.clear();
    fiscal::TInfEvento &ev = nfe.EventoNFe.New().InfEvento;
    ev.chNFe = chave;
    // An access key holds the state in 2 digits, year and month in 4, then the issuer's 14-digit
    // CNPJ, so the CNPJ starts at index 6.
    ev.CNPJ = chave.mid(6, 14);
    // The event goes to the national service, so the addressed authority is fixed, while the
    // issuer's state from the key goes into cOrgaoAutor.
    ev.setcOrgao(91);
    ev.detEvento.cOrgaoAutor = chave.left(2).toInt();
    ev.detEvento.tpAutor = fiscal::TfscTipoAutor::taEmpresaEmitente;
    // The first pair of parentheses fetches the stored function and the second calls it. A version
    // "5.12.3" gives "f-5.12".
    ev.detEvento.verAplic = QStringLiteral("f-") + versaoAplicativo()().left(4);
    ev.tpEvento = tipo;
    ev.nSeqEvento = seq;
    ev.versaoEvento = QStringLiteral("1.00");
    ev.dhEvento = platform::TDateTime::now();
    return ev;
}

} // namespace

QString BytesParaBase64(const QByteArray &bytes)
{
    const QByteArray b64 = bytes.toBase64();
    QByteArray saida;
    // Reserves room for the two bytes of each line break: 200 characters of Base64 give 200 / 76 =
    // 2 breaks, so 204 bytes.
    saida.reserve(b64.size() + b64.size() / 76 * 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        // The break goes before every piece but the first, so the text never ends in CR LF. This
        // matters because HashComprovante hashes the breaks too.
        if (i > 0)
            saida += "\r\n";
        saida += b64.mid(i, 76);
    }
    return QString::fromLatin1(saida);
}

QString ImagemParaBase64(const QImage &imagem)
{
    if (imagem.isNull())
        return {};
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded anew as JPEG, so this text can differ from the one made from the file
    // it was loaded from. That is why the receipt's hash starts from the file's bytes and not from
    // a QImage.
    imagem.save(&buffer, "JPG");
    return BytesParaBase64(jpeg);
}

QString HashComprovante(const QString &chave, const QByteArray &jpeg)
{
    // The line breaks are part of the hashed text, so changing the 76-character layout would
    // change every hash. The 20-byte digest becomes 28 characters of Base64.
    const QByteArray texto = (chave + BytesParaBase64(jpeg)).toLatin1();
    return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha1).toBase64());
}

bool ExtensaoImagemAceita(const QString &arquivo)
{
    return arquivo.endsWith(QLatin1String(".jpg"), Qt::CaseSensitive);
}

QString ArquivoImagemComprovante(const QString &chave, int idComprovante)
{
    // Key and id settle the name, so processing the same receipt again reaches the same file and
    // replaces its picture.
    return comBarra(platform::programFolder()) + QStringLiteral("log/ImagensComprovantes/") +
           shared::ApenasNumeros(chave) + QLatin1Char('_') + QString::number(idComprovante) +
           QStringLiteral(".jpg");
}

qint64 LoteComprovante(int ano, bool cancelamento, int idComprovante)
{
    // Padding and then taking the right five characters fixes the width. Year 2025 with id 42
    // gives 2025000042 for a registration and 2025100042 for a cancellation; an id of 123456
    // contributes only 23456.
    const QString id = (QStringLiteral("00000") + QString::number(idComprovante)).right(5);
    return (QString::number(ano) + (cancelamento ? QLatin1Char('1') : QLatin1Char('0')) + id).toLongLong();
}

// Stops at the first failure and returns which field it belongs to, with its text in mensagem. On
// success mensagem is cleared, so a text from an earlier call does not remain.
TCampoComprovante ValidaComprovante(const TDadosComprovante &dados, const QDateTime &agora, QString &mensagem)
{
    const auto obrigatorio = [&](const char *campo) {
        mensagem = QStringLiteral("O campo %1 é obrigatório.").arg(QString::fromUtf8(campo));
    };
    const QString data = dados.data.trimmed();
    const QString hora = dados.hora.trimmed();
    // Parsing against the full pattern also refuses impossible dates: "31/02/2025" gives an
    // invalid QDate and gets the same message as an empty field.
    const QDate d = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
    const QTime h = QTime::fromString(hora, QStringLiteral("hh:mm"));
    if (shared::ApenasNumeros(data).isEmpty() || !d.isValid()) {
        obrigatorio("data de conclusão da entrega");
        return TCampoComprovante::Data;
    }
    if (shared::ApenasNumeros(hora).isEmpty() || !h.isValid()) {
        obrigatorio("hora de conclusão da entrega");
        return TCampoComprovante::Hora;
    }
    // The typed time has no seconds, so the current minute is accepted: 14:30 entered at 14:30:20
    // is read as 14:30:00. Equal times pass as well.
    if (QDateTime(d, h) > agora) {
        mensagem = QStringLiteral("Data/Hora de entrega deve ser menor ou igual à data/hora atual.");
        return TCampoComprovante::Data;
    }
    if (dados.documento.trimmed().isEmpty()) {
        obrigatorio("número do documento do recebedor");
        return TCampoComprovante::Documento;
    }
    if (dados.nome.trimmed().isEmpty()) {
        obrigatorio("nome do recebedor");
        return TCampoComprovante::Nome;
    }
    if (dados.jpeg.isEmpty()) {
        mensagem = QStringLiteral("Escolha a imagem do comprovante de entrega");
        return TCampoComprovante::Imagem;
    }
    // The limits themselves are valid, and so is 0, the value a field has when nothing was set.
    if (dados.latitude < -90 || dados.latitude > 90) {
        mensagem = QStringLiteral("Latitude inválida.");
        return TCampoComprovante::Latitude;
    }
    if (dados.longitude < -180 || dados.longitude > 180) {
        mensagem = QStringLiteral("Longitude inválida.");
        return TCampoComprovante::Longitude;
    }
    mensagem.clear();
    return TCampoComprovante::Nenhum;
}

std::vector<TComprovanteEntrega> ListaComprovantes(platform::db::Connection &conexao, int idRegistro)
{
    std::vector<TComprovanteEntrega> lista;
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    // The order by matters beyond display: RecusaNovoComprovante takes the last element as the
    // latest receipt.
    Query q(conexao,
            QStringLiteral(
                "select * from TB_NFE_COMP_ENTREGA where ID_REGISTRO = :ID_REGISTRO order by NSEQEVENTO"),
            &t);
    q.param(QStringLiteral("ID_REGISTRO")).setInteger(idRegistro);
    for (q.open(); !q.eof(); q.next())
        lista.push_back(leLinha(q));
    return lista;
}

QString RecusaNovoComprovante(const std::vector<TComprovanteEntrega> &lista)
{
    if (lista.empty())
        return {};
    // Only the latest receipt counts. Status "135" with a cancellation "135" allows a new one,
    // "135" without it means a receipt is in force, and any other status, such as "000", means one
    // is still pending and should be processed instead.
    const TComprovanteEntrega &u = lista.back();
    if (u.status == QLatin1String("135") && u.statusCanc != QLatin1String("135"))
        return QStringLiteral("Já existe um evento de comprovante de entrega para esta nota fiscal.");
    if (u.status != QLatin1String("135"))
        return QStringLiteral(
            "Já existe um evento de comprovante de entrega em edição, não é possível incluir "
            "novo.");
    return {};
}

QString RecusaCancelamentoComprovante(const TComprovanteEntrega &ultimo)
{
    // This test comes first because a cancelled receipt keeps "135" in status and would pass the
    // next one. A cancellation the authority refused leaves another code in statusCanc, so it can
    // be tried again.
    if (ultimo.statusCanc == QLatin1String("135"))
        return QStringLiteral("Evento já cancelado.");
    if (ultimo.status != QLatin1String("135"))
        return QStringLiteral("Evento ainda não autorizado, não é possível cancelar.");
    return {};
}

bool ProcessaComprovante(platform::db::Connection &conexao, const QString &chave, int idRegistro,
                         TDadosComprovante &dados, const QDateTime &agora)
{
    // The new id is written back into the caller's dados before anything can fail, so a second
    // attempt reuses the same row and picture file instead of creating others.
    if (dados.id == 0)
        dados.id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_NFE_COMP_ENTREGA_ID"), 1);
    // The chosen file's own bytes are kept and hashed, so the hash can be computed again from the file.
    const QString arquivo = ArquivoImagemComprovante(chave, dados.id);
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile::remove(arquivo);
    QFile f(arquivo);
    // A short write counts as a failure too. Raising here, before the row is written, keeps the
    // table from holding the hash of a picture that was not fully saved.
    if (!f.open(QIODevice::WriteOnly) || f.write(dados.jpeg) != dados.jpeg.size())
        throw std::runtime_error(
            (QStringLiteral("Não foi possível gravar a imagem ") + arquivo + QLatin1Char('.')).toStdString());
    f.close();
    const QString hash = HashComprovante(chave, dados.jpeg);
    // Uses the same patterns as ValidaComprovante, so values accepted there parse here; an invalid
    // result would be stored as NULL.
    const QDateTime entrega(QDate::fromString(dados.data.trimmed(), QStringLiteral("dd/MM/yyyy")),
                            QTime::fromString(dados.hora.trimmed(), QStringLiteral("hh:mm")));
    {
        // The block commits and closes this transaction before the send, so the row survives a
        // failed transmission and no transaction of this function stays open while the network is
        // awaited.
        Transaction t(conexao);
        // Matching on the id makes this an insert the first time and an update on a retry. A retry
        // sets the status back to '000' and clears the columns of earlier answers, cancellation
        // included. NSEQEVENTO is not in the list, so the statement does not supply it.
        Query u(conexao,
                QStringLiteral(
                    "UPDATE OR INSERT INTO TB_NFE_COMP_ENTREGA (ID_NFE_COMP_ENTREGA, ID_REGISTRO, "
                    "DH_ENTREGA, NUMERO_DOCUMENTO, NOME, LATITUDE, LONGITUDE, HASH_ENTREGA, "
                    "DH_HASH_ENTREGA, STATUS, STATUS_DES, PROTOCOLO_CE, ID_LOTE, DH_AUTO, STATUS_CANC, "
                    "STATUS_DES_CANC, PROTOCOLO_CE_CANC, DH_AUTO_CANC, ID_LOTE_CANC) VALUES (:ID, "
                    ":ID_REGISTRO, :DH_ENTREGA, :DOC, :NOME, :LAT, :LON, :HASH, :DH_HASH, '000', "
                    "'Evento não autorizado', null, null, null, null, null, null, null, null) "
                    "MATCHING (ID_NFE_COMP_ENTREGA)"),
                &t);
        u.param(QStringLiteral("ID")).setInteger(dados.id);
        u.param(QStringLiteral("ID_REGISTRO")).setInteger(idRegistro);
        dataHora(u, "DH_ENTREGA", entrega);
        // Cut to 20 characters here and to 60 for the name below; the event later carries these
        // shortened values because it is filled from the stored row.
        u.param(QStringLiteral("DOC")).setString(dados.documento.trimmed().left(20));
        u.param(QStringLiteral("NOME")).setString(dados.nome.trimmed().left(60));
        u.param(QStringLiteral("LAT")).setDouble(dados.latitude);
        u.param(QStringLiteral("LON")).setDouble(dados.longitude);
        u.param(QStringLiteral("HASH")).setString(hash);
        dataHora(u, "DH_HASH", agora);
        u.execute();
        t.commit();
    }
    // The row is read back to obtain NSEQEVENTO, which the statement above did not give, and so
    // that the event carries exactly what the table holds.
    const TComprovanteEntrega c = leComprovante(conexao, dados.id);
    fiscal::TFscNFe nfe;
    preparaComponente(nfe, conexao, chave);
    fiscal::TInfEvento &ev = novoEvento(nfe, chave, fiscal::TfscTpEvento::teComprEntregaNFe, c.nSeqEvento);
    ev.detEvento.dhEntrega = platform::TDateTime::fromDateTime(c.dhEntrega);
    ev.detEvento.nDoc = c.documento;
    ev.detEvento.xNome = c.nome;
    ev.detEvento.latGPS = c.latitude;
    ev.detEvento.longGPS = c.longitude;
    ev.detEvento.hashComprovante = c.hash;
    ev.detEvento.dhHashComprovante = platform::TDateTime::fromDateTime(c.dhHash);
    const qint64 lote = LoteComprovante(QDate::currentDate().year(), false, dados.id);
    nfe.EnviarEvento(lote);
    // A reference into the component, so nfe has to outlive its last use below.
    const fiscal::TRetInfEvento &r = nfe.EventoNFe.Evento.front().RetInfEvento;
    {
        // The answer is stored whatever its code, so a refusal also replaces "000" and its reason
        // stays visible in the row.
        Transaction t(conexao);
        Query u(conexao,
                QStringLiteral(
                    "UPDATE TB_NFE_COMP_ENTREGA SET ID_LOTE = :ID_LOTE, STATUS = :STATUS, STATUS_DES = "
                    ":STATUS_DES, PROTOCOLO_CE = :PROTOCOLO_CE, DH_AUTO = :DH_AUTO WHERE "
                    "(ID_NFE_COMP_ENTREGA = :ID_NFE_COMP_ENTREGA)"),
                &t);
        u.param(QStringLiteral("ID_LOTE")).setString(QString::number(lote));
        u.param(QStringLiteral("STATUS")).setString(QString::number(r.cStat));
        // Only the stored copy is cut to 255 characters; the message at the end shows the whole
        // reason.
        u.param(QStringLiteral("STATUS_DES")).setString(r.xMotivo.left(255));
        u.param(QStringLiteral("PROTOCOLO_CE")).setString(r.nProt);
        dataHora(u, "DH_AUTO", r.dhRegEvento.toDateTime());
        u.param(QStringLiteral("ID_NFE_COMP_ENTREGA")).setInteger(dados.id);
        u.execute();
        t.commit();
    }
    MostraMensagem(r.xMotivo, MessageKind::Information);
    return r.cStat == 135;
}

bool CancelaComprovante(platform::db::Connection &conexao, const QString &chave,
                        const TComprovanteEntrega &ultimo)
{
    // The row is read again by id, so the protocol and the sequence come from the table and not
    // from a list loaded earlier.
    const TComprovanteEntrega c = leComprovante(conexao, ultimo.id);
    fiscal::TFscNFe nfe;
    preparaComponente(nfe, conexao, chave);
    // The cancellation uses the sequence of the receipt it cancels, and the protocol set next
    // tells the authority which registration is meant.
    fiscal::TInfEvento &ev =
        novoEvento(nfe, chave, fiscal::TfscTpEvento::teCancComprEntregaNFe, c.nSeqEvento);
    ev.detEvento.nProtEvento = c.protocolo;
    const qint64 lote = LoteComprovante(QDate::currentDate().year(), true, c.id);
    nfe.EnviarEvento(lote);
    const fiscal::TRetInfEvento &r = nfe.EventoNFe.Evento.front().RetInfEvento;
    // Opened only after the send has returned, so an exception from the transmission leaves the
    // row as it was.
    Transaction t(conexao);
    // Only the cancellation columns change. The registration's status stays "135", and the refusal
    // functions tell a cancelled receipt from one in force by reading both statuses.
    Query u(conexao,
            QStringLiteral(
                "UPDATE TB_NFE_COMP_ENTREGA SET ID_LOTE_CANC = :ID_LOTE_CANC, STATUS_CANC = :STATUS_CANC, "
                "STATUS_DES_CANC = :STATUS_DES_CANC, PROTOCOLO_CE_CANC = :PROTOCOLO_CE_CANC, DH_AUTO_CANC "
                "= :DH_AUTO_CANC WHERE (ID_NFE_COMP_ENTREGA = :ID_NFE_COMP_ENTREGA)"),
            &t);
    u.param(QStringLiteral("ID_LOTE_CANC")).setString(QString::number(lote));
    u.param(QStringLiteral("STATUS_CANC")).setString(QString::number(r.cStat));
    u.param(QStringLiteral("STATUS_DES_CANC")).setString(r.xMotivo.left(255));
    u.param(QStringLiteral("PROTOCOLO_CE_CANC")).setString(r.nProt);
    dataHora(u, "DH_AUTO_CANC", r.dhRegEvento.toDateTime());
    u.param(QStringLiteral("ID_NFE_COMP_ENTREGA")).setInteger(c.id);
    u.execute();
    t.commit();
    MostraMensagem(r.xMotivo, MessageKind::Information);
    return r.cStat == 135;
}

void DefineVersaoAplicativoComprovante(std::function<QString()> versao)
{
    // An empty function restores the built-in version, so the stored one is always callable when
    // novoEvento invokes it.
    versaoAplicativo() = versao ? std::move(versao) : [] { return shared::VersaoProgramaEmbutida(); };
}

} // namespace tavil::issuer
