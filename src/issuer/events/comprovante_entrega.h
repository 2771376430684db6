#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace tavil::platform::db {
class Connection;
}

// The delivery receipt of an authorised NF-e (event 110130) and its cancellation (110131), stored in
// TB_NFE_COMP_ENTREGA, without widgets. Messages through the message hook.
namespace tavil::issuer {

// The JPEG bytes of a picture in Base64 (empty when the picture holds nothing), and bytes in Base64; both
// with a line break CR LF after every 76 characters.
QString ImagemParaBase64(const QImage &imagem);
QString BytesParaBase64(const QByteArray &bytes);

// The receipt's hash: SHA-1 of the access key followed by BytesParaBase64 of the JPEG file's own bytes,
// the 20 bytes in Base64 (no line breaks).
QString HashComprovante(const QString &chave, const QByteArray &jpeg);

// Only ".jpg" (exactly, in small letters) is taken.
bool ExtensaoImagemAceita(const QString &arquivo);

// The picture file of a receipt: program folder + "log/ImagensComprovantes/<key digits>_<id>.jpg".
QString ArquivoImagemComprovante(const QString &chave, int idComprovante);

// The batch of a receipt event: year, "0" (registration) or "1" (cancellation) and five digits of the id.
qint64 LoteComprovante(int ano, bool cancelamento, int idComprovante);

// What the send tab holds.
struct TDadosComprovante
{
    int id = 0;   // 0: a new receipt
    QString data; // dd/MM/yyyy ("  /  /    " or empty: none)
    QString hora; // hh:mm ("  :  " or empty: none)
    QString documento;
    QString nome;
    double latitude = 0;
    double longitude = 0;
    QByteArray jpeg; // the chosen file's bytes (empty: none)
};

enum class TCampoComprovante { Nenhum, Data, Hora, Documento, Nome, Imagem, Latitude, Longitude };

// The first failure of the send tab's values (Nenhum when they are fine) and its message.
TCampoComprovante ValidaComprovante(const TDadosComprovante &dados, const QDateTime &agora,
                                    QString &mensagem);

// One row of TB_NFE_COMP_ENTREGA.
struct TComprovanteEntrega
{
    int id = 0;
    int idRegistro = 0;
    int nSeqEvento = 0;
    QDateTime dhEntrega;
    QString documento, nome;
    double latitude = 0, longitude = 0;
    QString hash;
    QDateTime dhHash;
    QString status, statusDes, protocolo, lote;
    QDateTime dhAuto;
    QString statusCanc, statusDesCanc, protocoloCanc, loteCanc;
    QDateTime dhAutoCanc;
};

// The receipts of an NF-e row ordered by NSEQEVENTO.
std::vector<TComprovanteEntrega> ListaComprovantes(platform::db::Connection &conexao, int idRegistro);

// "Novo Comprovante": empty when a new receipt may be made (none yet, or the last one registered and then
// cancelled), else the refusal's text.
QString RecusaNovoComprovante(const std::vector<TComprovanteEntrega> &lista);

// "Cancelar Comprovante" on the last row: empty when it may be cancelled, else the refusal's text.
QString RecusaCancelamentoComprovante(const TComprovanteEntrega &ultimo);

// "&Processar" after ValidaComprovante: the id (drawn for a new receipt), the picture file, the hash, the row
// written with status "000", the event sent to the national service and its answer stored; the answer's
// reason shown. True when the authority registered it (135). A missing NF-e XML or a failed transmission
// raises after the row was written (it stays "000" and may be processed again with the same id).
bool ProcessaComprovante(platform::db::Connection &conexao, const QString &chave, int idRegistro,
                         TDadosComprovante &dados, const QDateTime &agora);

// Sends the cancellation of a registered receipt and stores the answer (its reason shown). True for 135.
bool CancelaComprovante(platform::db::Connection &conexao, const QString &chave,
                        const TComprovanteEntrega &c);

// The program's version the events carry after "f-" (the first four characters); replaceable in tests.
void DefineVersaoAplicativoComprovante(std::function<QString()> versao);

} // namespace tavil::issuer
