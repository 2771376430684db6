/*
 * Links the issuer and the carrier of an imported NF-e to registered suppliers. Both entry points
 * follow one path: look up by CNPJ, ask the user when nothing is found, fill a new supplier row
 * from the document, save it and look it up again. The resulting id goes back into the model as
 * text, where empty means no link. Look-up and save failures do not leave these functions as
 * exceptions; they end as an empty id.
 */
#include "backoffice/documents/purchase/imports/fornecedor_xml_compra.h"

#include <exception>

#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"
#include "backoffice/registrations/suppliers/supplier_record.h"
#include "backoffice/registrations/suppliers/supplier_save.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

using platform::db::Query;

// Empty stands both for no row and for a query that threw, so the callers go on to the question in
// either case.
QString primeiroId(platform::db::Connection &conexao, const QString &sql, const QString &cnpj)
{
    try {
        Query q(conexao, sql);
        q.param(QStringLiteral("CNPJ")).setString(cnpj);
        q.open();
        return q.eof() ? QString() : QString::number(q.field(0).asInteger());
    } catch (const std::exception &) {
        return {}; // a failed look-up skips the party
    }
}

// The coalesce keeps suppliers whose ID_RAMO is null: compared directly, null <> 34 is not true in
// SQL and would drop them. The order by makes the lowest id win when several rows share a CNPJ.
const QString kSqlFornecedor = QStringLiteral(
    "select first 1 ID_FORNEC from TB_FORNECEDOR where STATUS = 'A' and coalesce(ID_RAMO, 0) <> 34 "
    "and CNPJ = :CNPJ order by ID_FORNEC");
const QString kSqlTransportadora =
    QStringLiteral("select first 1 ID_FORNEC from V_TRANSPORTADORAS where CNPJ = :CNPJ order by ID_FORNEC");

bool pergunta(const QString &texto)
{
    return shared::CaixaMensagem(texto, QStringLiteral("Atenção"),
                                 platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
}

QString observacao(const TModeloXmlCompra &modelo)
{
    return QStringLiteral(
               "Cadastro incluído automaticamente, através de arquivo XML (NFe). Nota fiscal/Série: ") +
           modelo.Tela.EditNumero + QLatin1Char('/') + modelo.Tela.EditSerie;
}

// Passes an empty text as a null QVariant, so that a tag absent from the document is not handed
// over as an empty string.
void defineTexto(TCadastroFornecedor &f, const QString &coluna, const QString &valor)
{
    f.define(coluna, valor.isEmpty() ? QVariant() : QVariant(valor));
}

// Saves the new row; false (after the message) when it could not be stored.
bool grava(platform::db::Connection &conexao, TCadastroFornecedor &f, const QString &falha)
{
    TContextoGravacaoCliente contexto;
    contexto.conexao = &conexao;
    bool gravou = false;
    // A save that throws and one that reports failure are treated alike: the user sees one message
    // and the caller gets false.
    try {
        gravou = GravaFornecedor(f, contexto).gravou;
    } catch (const std::exception &) {
        gravou = false;
    }
    if (!gravou)
        shared::MostraMensagem(falha, platform::MessageKind::Information);
    return gravou;
}

} // namespace

void VerificaFornecedor(platform::db::Connection &conexao, TModeloXmlCompra &modelo)
{
    const QString cnpj = modelo.Tela.EditCnpj;
    QString id = primeiroId(conexao, kSqlFornecedor, cnpj);
    if (id.isEmpty() && pergunta(QStringLiteral("Fornecedor da NFe não encontrado no cadastro através do "
                                                "CNPJ.\rDeseja incluí-lo automaticamente?"))) {
        const fiscal::TEmit &e = modelo.Emitente;
        const fiscal::TEndereco &end = e.EnderEmit;
        TCadastroFornecedor f = NovoFornecedor(conexao);
        defineTexto(f, QStringLiteral("NOME"), modelo.Tela.EditFornecedor.left(60));
        defineTexto(f, QStringLiteral("NOME_FANTA"), e.xFant.left(40));
        defineTexto(f, QStringLiteral("CNPJ"), cnpj);
        defineTexto(f, QStringLiteral("INSC_ESTAD"), e.IE);
        defineTexto(f, QStringLiteral("INSC_MUNIC"), e.IM);
        // The CEP is held as a number, which loses leading zeros, so it is padded back to eight
        // digits before the dash goes in: 1310100 becomes "01310100" and then "01310-100". Zero
        // counts as no CEP.
        const QString cep = end.CEP ? QStringLiteral("%1").arg(end.CEP, 8, 10, QLatin1Char('0')) : QString();
        defineTexto(f, QStringLiteral("END_CEP"),
                    cep.isEmpty() ? QString() : cep.left(5) + u'-' + cep.mid(5, 3));
        defineTexto(f, QStringLiteral("END_LOGRAD"), end.xLgr.left(40));
        defineTexto(f, QStringLiteral("END_BAIRRO"), end.xBairro.left(35));
        defineTexto(f, QStringLiteral("END_NUMERO"), end.nro.left(5));
        // The phone is split by position, with the first two digits taken as the area code:
        // "1133334444" gives "11" and "33334444".
        defineTexto(f, QStringLiteral("DDD_COMER"), end.fone.left(2));
        defineTexto(f, QStringLiteral("FONE_COMER"), end.fone.mid(2));
        f.define(QStringLiteral("ID_CIDADE"), end.cMun ? QVariant(end.cMun) : QVariant());
        QVariant pais;
        // The country code wins; the name is consulted only when the code is zero, and a name
        // other than Brasil, in whatever case, leaves the country null.
        if (end.cPais)
            pais = end.cPais;
        else if (end.xPais.compare(QLatin1String("Brasil"), Qt::CaseInsensitive) == 0)
            pais = kPaisBrasil;
        f.define(QStringLiteral("ID_PAIS"), pais);
        f.define(QStringLiteral("OBSERVACAO"), observacao(modelo));
        if (grava(conexao, f, QStringLiteral("Não foi possível incluir o fornecedor.")))
            id = primeiroId(conexao, kSqlFornecedor, cnpj);
    }
    // Written on every path, also after a No or a failed save, so the id of a document read
    // earlier does not linger.
    modelo.IdFornecedorXML = id;
}

void VerificaTransportadora(platform::db::Connection &conexao, TModeloXmlCompra &modelo)
{
    const QString cnpj = modelo.Tela.EditCNPJTransp;
    // Leaves before the model is touched, so vTransportadora keeps the value it had.
    if (cnpj.isEmpty())
        return;
    QString id = primeiroId(conexao, kSqlTransportadora, cnpj);
    if (id.isEmpty() && pergunta(QStringLiteral("Transportador da NFe não encontrado no cadastro através do "
                                                "CNPJ.\rDeseja incluí-lo automaticamente?"))) {
        // Unlike the supplier's, this row is created with the carrier branch.
        TCadastroFornecedor f = NovoFornecedor(conexao, kRamoTransportadora);
        defineTexto(f, QStringLiteral("NOME"), modelo.Tela.EditTransportadora.left(60));
        defineTexto(f, QStringLiteral("NOME_FANTA"), modelo.Tela.EditTransportadora.left(40));
        defineTexto(f, QStringLiteral("CNPJ"), cnpj);
        defineTexto(f, QStringLiteral("END_LOGRAD"), modelo.Tela.EditTranspEndereco.left(40));
        // The city is searched by name and state, as no city code is used for the carrier. A miss
        // or a failed query leaves it null and the registration goes on without it.
        QVariant cidade;
        try {
            Query q(conexao,
                    QStringLiteral("select first 1 ID_CIDADE from TB_CIDADE_SIS where NOME = :NOME and "
                                   "SIGLA_UF = :UF"));
            q.param(QStringLiteral("NOME")).setString(modelo.sCidadeTransp);
            q.param(QStringLiteral("UF")).setString(modelo.UFTransp);
            q.open();
            if (!q.eof())
                cidade = q.field(0).asInteger();
        } catch (const std::exception &) {
        }
        f.define(QStringLiteral("ID_CIDADE"), cidade);
        // State "EX" leaves the country null; every other value, an empty one included, is
        // registered as Brazil.
        f.define(QStringLiteral("ID_PAIS"), modelo.UFTransp == u"EX" ? QVariant() : QVariant(kPaisBrasil));
        f.define(QStringLiteral("OBSERVACAO"), observacao(modelo));
        // The id is read back through the carriers' view instead of being taken from the save, so
        // a new row that the view does not show leaves the id empty.
        if (grava(conexao, f, QStringLiteral("Não foi possível incluir o transportador.")))
            id = primeiroId(conexao, kSqlTransportadora, cnpj);
    }
    modelo.vTransportadora = id;
}

} // namespace tavil::backoffice
