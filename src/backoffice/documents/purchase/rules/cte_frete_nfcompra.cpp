/*
 * Turns a carrier's CT-e into the few values a purchase needs, then finds or creates that carrier
 * as a supplier. The two readers differ only in the intake they call; Le copies the accepted
 * document into a TCTeFrete, and a refusal or a reader exception comes back in erro with lido
 * still false. The supplier step relies on cnpjEmitente, emit and referencia being filled, so it
 * belongs after a result whose lido is true.
 */
#include "backoffice/documents/purchase/rules/cte_frete_nfcompra.h"

#include "fiscal/cte/xml/cte_reader.h"
#include "fiscal/dfe/entrada_xml.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice::purchase_form {

namespace {

TCTeFrete Le(const fiscal::TEntradaXml &entrada)
{
    TCTeFrete r;
    if (!entrada.Aceito) {
        r.erro = entrada.Erro;
        return r;
    }
    r.aviso = entrada.Aviso();
    fiscal::cte::TCTe cte;
    try {
        fiscal::cte::LerCTeXml(cte, entrada.Texto);
    } catch (const std::exception &e) {
        r.erro = QString::fromUtf8(e.what());
        return r;
    }
    // A CT-e Id is the prefix "CTe" followed by the 44-digit key, so dropping three characters
    // leaves the bare key.
    r.chave = cte.infCTe.Id.mid(3);
    r.modelo = QString::number(cte.ide.modelo);
    r.numero = cte.ide.nCT;
    r.serie = QString::number(cte.ide.serie);
    // Built before the series is adjusted below, so the reference keeps the document's own series:
    // number 123 with series 0 gives "123/0" while serie becomes "1".
    r.referencia = QString::number(cte.ide.nCT) + u'/' + r.serie;
    if (r.serie == QLatin1String("0"))
        r.serie = QStringLiteral("1");
    r.emissao = cte.ide.dhEmi.date();
    r.emit = cte.emit;
    r.cnpjEmitente = shared::FormataCnpjCpf(cte.emit.CNPJ);
    r.valorFrete = cte.vPrest.vRec;
    // Set last, so an early return above cannot leave a partly filled result marked as read.
    r.lido = true;
    return r;
}

} // namespace

TCTeFrete LeCTeFrete(const QString &arquivo, const QString &pastaSchemas)
{
    return Le(fiscal::RecebeArquivoXmlExterno(arquivo, fiscal::TTipoXmlExterno::CTe, pastaSchemas));
}

TCTeFrete LeCTeFreteBytes(const QByteArray &bytes, const QString &pastaSchemas)
{
    return Le(fiscal::RecebeXmlExterno(bytes, fiscal::TTipoXmlExterno::CTe, pastaSchemas));
}

int CadastraTransportadoraCTe(platform::db::Connection &conexao, const TCTeFrete &cte)
{
    {
        platform::db::Query q(conexao);
        shared::PreparaConsulta(
            q, QStringLiteral("select ID_FORNEC from TB_FORNECEDOR where CNPJ = ? and STATUS = 'A'"),
            {cte.cnpjEmitente});
        q.open();
        // With several active matches the first row fetched is taken; the query sets no order.
        if (!q.eof())
            return q.field(QStringLiteral("ID_FORNEC")).asInteger();
    }
    if (shared::CaixaMensagem(QStringLiteral("Transportadora não encontrada no cadastro através do CNPJ.\r"
                                             "Deseja incluí-la automaticamente?"),
                              QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return 0;
    const auto &e = cte.emit;
    const auto &end = e.enderEmit;
    try {
        // Inside the try, so a failure to obtain the key ends in the same message and 0 as a
        // failed insert.
        const int id = shared::GeraCodigoCompartilhado(conexao, QStringLiteral("GEN_TB_FORNEC_ID"));
        platform::db::Transaction t(conexao);
        platform::db::Query q(conexao, &t);
        // The CEP is a number in the document, so its leading zeros are restored: 1310100 becomes
        // "01310100". The phone is split by position, "1133334444" giving "11" and "33334444". A
        // municipality code of 0 is bound as null.
        shared::PreparaConsulta(
            q,
            QStringLiteral(
                "insert into TB_FORNECEDOR (ID_FORNEC, NOME, NOME_FANTA, CNPJ, INSC_ESTAD, END_CEP, "
                "END_LOGRAD, END_BAIRRO, END_NUMERO, DDD_COMER, FONE_COMER, STATUS, ID_CIDADE, "
                "ID_RAMO, ID_PAIS, OBSERVACAO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, 34, "
                "?, ?)"),
            {id, e.xNome.trimmed(), e.xFant, cte.cnpjEmitente, e.IE,
             end.CEP ? QString::number(end.CEP).rightJustified(8, u'0') : QString(), end.xLgr, end.xBairro,
             end.nro, end.fone.left(2), end.fone.mid(2, 20), end.cMun ? QVariant(end.cMun) : QVariant(),
             cte.cnpjEmitente.isEmpty() ? QVariant() : QVariant(1058),
             QStringLiteral("Cadastro incluído automaticamente, através de arquivo XML (CTe/Série: ") +
                 cte.referencia});
        q.execute();
        t.commit();
        return id;
    } catch (const std::exception &erro) {
        shared::MostraMensagem(QStringLiteral("Erro ao cadastrar a transportadora.\r\r") +
                                   QString::fromUtf8(erro.what()),
                               platform::MessageKind::Error);
        return 0;
    }
}

} // namespace tavil::backoffice::purchase_form
