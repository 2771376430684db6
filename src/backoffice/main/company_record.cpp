/*
 * Checks, writes and reads the company's own record and its tax settings. ConfereEmitente walks
 * the form's values in a fixed order and returns the first problem; it touches no database, and
 * GravaEmitente repeats none of its checks, so it has to be called before the write. GravaEmitente
 * stores the row and the derived parameter codes in one transaction, and LeEmitente fills the same
 * structure from the view. The list from EstadosEmitente ties the three together, since it drives
 * the IE_ST_ checks, column names and bindings. The bracket and special-regime functions translate
 * between the form's options and the short codes kept in TB_PARAMETRO.
 */
#include "backoffice/main/company_record.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/state_registration.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

namespace {

// Only text and focus are given, so the message kind stays at the structure's default,
// Information, and perguntaSintegra stays false.
FalhaEmitente preenchido(const QString &campo, CampoEmitente foco)
{
    return {QStringLiteral("Campo %1 deve ser preenchido.").arg(campo), foco};
}

FalhaEmitente selecionado(const QString &campo, CampoEmitente foco)
{
    return {QStringLiteral("Campo %1 deve ser selecionado.").arg(campo), foco};
}

// Spaces alone count as empty. The binding helper below uses the same test, so a field accepted
// here is not turned into null when it is written.
bool vazio(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// Binds one text column: blank text becomes SQL null and the rest is stored trimmed, so " Centro "
// is kept as "Centro". Optional fields go through here too, so clearing one in the form also
// clears the stored column.
void texto(platform::db::Query &q, const QString &nome, const QString &valor)
{
    if (vazio(valor))
        q.param(nome).setNull();
    else
        q.param(nome).setString(valor.trimmed());
}

} // namespace

// A state added to or removed from this list changes the SQL of GravaEmitente and the columns
// LeEmitente asks for, so TB_EMITENTE and V_EMITENTE must have an IE_ST_ column for each entry.
const QStringList &EstadosEmitente()
{
    return shared::EstadosBrasileiros();
}

QString PerguntaSintegra(const QString &enderecoSintegra)
{
    return QStringLiteral(
               "IE inválida!\rVerifique o número no portal nacional do Sintegra (%1) e, persistindo o "
               "problema, preencha o campo com um ou dois zeros à esquerda.\r\rDeseja consultar agora?")
        .arg(enderecoSintegra);
}

// The order of the tests decides which message the user sees when several fields are wrong, and
// some tests rely on earlier ones: the CEP is compared with the state only once both are known to
// be filled.
std::optional<FalhaEmitente> ConfereEmitente(const DadosEmitente &d, bool faixaExigida,
                                             const QString &enderecoSintegra)
{
    if (vazio(d.nome))
        return preenchido(QStringLiteral("Razão Social"), CampoEmitente::RazaoSocial);
    if (vazio(d.contato))
        return preenchido(QStringLiteral("Responsável/Contato"), CampoEmitente::Contato);
    // Only digits count, so a field holding nothing but the mask's hyphen is treated as empty.
    if (shared::ApenasNumeros(d.cep).isEmpty())
        return preenchido(QStringLiteral("CEP"), CampoEmitente::Cep);
    if (vazio(d.logradouro))
        return preenchido(QStringLiteral("Logradouro:"), CampoEmitente::Logradouro);
    if (vazio(d.numero))
        return preenchido(QStringLiteral("Número:"), CampoEmitente::Numero);
    if (vazio(d.tipo))
        return selecionado(QStringLiteral("Tipo do Logradouro"), CampoEmitente::Tipo);
    if (vazio(d.bairro))
        return preenchido(QStringLiteral("Bairro"), CampoEmitente::Bairro);
    if (vazio(d.ddd))
        return preenchido(QStringLiteral("DDD"), CampoEmitente::Ddd);
    if (vazio(d.fone))
        return preenchido(QStringLiteral("Telefone"), CampoEmitente::Telefone);
    if (vazio(d.cnpj))
        return preenchido(QStringLiteral("CNPJ/CPF:"), CampoEmitente::Cnpj);
    // Punctuation is removed first, because the document's length in digits also decides which of
    // the later tests apply.
    const QString documento = shared::ApenasNumeros(d.cnpj);
    if (!shared::ValidaCnpjCpf(documento))
        return FalhaEmitente{QStringLiteral("CNPJ/CPF incorreto."), CampoEmitente::Nenhum};
    // Fourteen digits mean a CNPJ. An eleven-digit CPF skips both the state registration and the
    // CNAE tests, so a natural person can be saved without them.
    const bool cnpj = documento.size() == 14;
    // Upper case makes "isento" pass as "ISENTO"; GravaEmitente applies the same conversion when
    // it stores the registration.
    const QString ie = d.inscricaoEstadual.trimmed().toUpper();
    if (cnpj && ie != QLatin1String("ISENTO") && !ie.isEmpty()) {
        // Length is tested before validity because the two failures are handled differently: a
        // wrong length sets the last member to true, which makes the caller ask the Sintegra
        // question, while a right length with a bad number is a plain message.
        if (!shared::TamanhoInscricaoEstadualValido(ie, d.uf))
            return FalhaEmitente{PerguntaSintegra(enderecoSintegra), CampoEmitente::InscricaoEstadual,
                                 platform::MessageKind::Information, true};
        if (!shared::ValidaInscricaoEstadual(ie, d.uf))
            return FalhaEmitente{QStringLiteral("Inscrição Estadual inválida para a UF."),
                                 CampoEmitente::InscricaoEstadual};
    }
    if (cnpj && vazio(d.cnae))
        return preenchido(QStringLiteral("CNAE:"), CampoEmitente::Cnae);
    if (d.simples.isEmpty())
        return selecionado(QStringLiteral("Optante Simples Nacional:"), CampoEmitente::Simples);
    // Zero is the structure's mark for nothing chosen, and LeEmitente also yields it for a null
    // column.
    if (d.idCidade == 0)
        return selecionado(QStringLiteral("Município"), CampoEmitente::Cidade);
    // "EX" is refused here with its own warning; a blank state passes this line and is caught
    // further down.
    if (d.uf == QLatin1String("EX"))
        return FalhaEmitente{QStringLiteral("UF não permitida."), CampoEmitente::Uf,
                             platform::MessageKind::Warning};
    if (d.idRamo == 0)
        return selecionado(QStringLiteral("Ramo Atividade"), CampoEmitente::Ramo);
    if (vazio(d.uf))
        return selecionado(QStringLiteral("UF"), CampoEmitente::Nenhum);
    if (!shared::ApenasNumeros(d.cep).isEmpty() && !shared::CepPertenceUF(d.cep, d.uf) && !vazio(d.cep))
        return FalhaEmitente{QStringLiteral("Estado incompatível para o CEP: %1.").arg(d.cep),
                             CampoEmitente::Cep};
    // value() gives an empty string for a state with no entry in the map, so only registrations
    // that were filled in are validated. The message names the first failing state in list order.
    for (const QString &uf : EstadosEmitente()) {
        const QString valor = d.inscricoesST.value(uf).trimmed();
        if (!valor.isEmpty() && !shared::ValidaInscricaoEstadual(valor, uf))
            return FalhaEmitente{
                QStringLiteral("Inscrição Estadual inválida para a UF.\rSubstituição tributária de %1.")
                    .arg(shared::NomeEstado(uf)),
                CampoEmitente::SubstituicaoTributaria};
    }
    // Last on purpose of order: the missing bracket is reported only when the rest of the record
    // is acceptable. The caller works out the flag; the bracket text itself is not looked at here.
    if (faixaExigida)
        return FalhaEmitente{QStringLiteral("É necessário selecionar uma faixa de enquadramento."),
                             CampoEmitente::Faixa};
    return std::nullopt;
}

// These texts are parsed as well as shown: CodigoFaixa cuts the code out of the front, and
// IndiceFaixa returns positions in this order. Keep the code followed by " -" in each item, and do
// not renumber codes that may already be stored.
QStringList FaixasEnquadramento(bool simples)
{
    if (simples)
        return {
            QStringLiteral("101 - Até 180.000,00 | 4,0% | 5,5% | 3,5% | 12,74% | 2,76% | 41,5% | 34,0% |"),
            QStringLiteral(
                "102 - De 180.000,01 a 360.000,00 | 7,3% | 5,5% | 3,5% | 12,74% | 2,76% | 41,5% | 34,0% |"),
            QStringLiteral(
                "103 - De 360.000,01 a 720.000,00 | 9,5% | 5,5% | 3,5% | 12,74% | 2,76% | 42,0% | 33,5% |"),
            QStringLiteral("104 - De 720.000,01 a 1.800.000,00 | 10,7% | 5,5% | 3,5% | 12,74% | 2,76% | "
                           "42,0% | 33,5% |"),
            QStringLiteral("105 - De 1.800.000,01 a 3.600.000,00 | 14,3% | 5,5% | 3,5% | 12,74% | 2,76% | "
                           "42,0% | 33,5% |"),
            QStringLiteral("106 - De 3.600.000,01 a 4.800.000,00 | 19,0% | 13,5% | 10,0% | 28,27% | 6,13% | "
                           "42,1% | 0,00% |"),
        };
    return {
        QStringLiteral(
            "98 - Lucro Presumido | 3,65% | 0,00% | 0,00% | 3,00% | 0,65% | 0,00% | 0,00% 0,00% |"),
        QStringLiteral("99 - Lucro Real | 9,25% | 0,00% | 0,00% | 7,60% | 1,65% | 0,00% | 0,00% |"),
    };
}

// For "101 - Até 180.000,00 | ..." the first " -" is at position 3, so the result is "101". Text
// without that mark comes back whole, which makes an empty selection give an empty code.
QString CodigoFaixa(const QString &item)
{
    const qsizetype pos = item.indexOf(QLatin1String(" -"));
    return pos < 0 ? item : item.left(pos);
}

// Code "103" gives 2 in the Simples list, and "99" gives 1 in the other. A code from the wrong
// list, such as "101" without Simples, gives -1, so a change of the Simples option invalidates the
// stored selection.
int IndiceFaixa(bool simples, const QString &codigo)
{
    const QStringList itens = FaixasEnquadramento(simples);
    for (int i = 0; i < itens.size(); ++i)
        if (CodigoFaixa(itens.at(i)) == codigo.trimmed())
            return i;
    return -1;
}

// The positions are the option numbers that CodigoRegimeEspecial and OpcaoRegimeEspecial switch
// on, so the three must be changed together.
const QStringList &OpcoesRegimeEspecial()
{
    static const QStringList opcoes{QStringLiteral("Nenhum"), QStringLiteral("Restaurantes (3,20%)"),
                                    QStringLiteral("Açougues (4,00%)"), QStringLiteral("Carnes (4,50%)")};
    return opcoes;
}

// Values outside 1 to 3 give "N". Nothing checked (-1) is therefore stored as "N" and comes back
// from OpcaoRegimeEspecial as option 0, not as -1.
QString CodigoRegimeEspecial(int opcao)
{
    switch (opcao) {
    case 1:
        return QStringLiteral("S");
    case 2:
        return QStringLiteral("A");
    case 3:
        return QStringLiteral("SP62843");
    default:
        return QStringLiteral("N");
    }
}

// The comparison is case-sensitive after trimming. An unknown code gives -1 rather than falling
// back to "Nenhum", so the form can leave all options unchecked.
int OpcaoRegimeEspecial(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty() || c == QLatin1String("N"))
        return 0;
    if (c == QLatin1String("S"))
        return 1;
    if (c == QLatin1String("A"))
        return 2;
    if (c == QLatin1String("SP62843"))
        return 3;
    return -1;
}

// The Simples option is tested first, so the regime item has no effect for a company outside
// Simples. With "S", item 0 gives "1" and other values give "2"; the item has to be set before
// this is called.
QString CodigoRegimeTributario(const DadosEmitente &dados)
{
    if (dados.simples != QLatin1String("S"))
        return QStringLiteral("3");
    return dados.regime == 0 ? QStringLiteral("1") : QStringLiteral("2");
}

// The state d.uf is not written, because the row keeps only the city and the state is read back
// through the view.
bool GravaEmitente(platform::db::Connection &conexao, const DadosEmitente &d)
{
    // Each name serves as both column and parameter name, so an entry added here also needs a
    // binding below under exactly the same name, and a matching line in LeEmitente.
    static const QStringList colunas{
        QStringLiteral("NOME"),       QStringLiteral("NOME_FANTA"), QStringLiteral("CONTATO"),
        QStringLiteral("END_CEP"),    QStringLiteral("END_TIPO"),   QStringLiteral("END_LOGRAD"),
        QStringLiteral("END_NUMERO"), QStringLiteral("END_COMPLE"), QStringLiteral("END_BAIRRO"),
        QStringLiteral("ID_CIDADE"),  QStringLiteral("DDD_COMER"),  QStringLiteral("FONE_COMER"),
        QStringLiteral("DDD_FAX"),    QStringLiteral("FONE_FAX"),   QStringLiteral("DDD_CELUL"),
        QStringLiteral("FONE_CELUL"), QStringLiteral("CNPJ"),       QStringLiteral("INSC_ESTAD"),
        QStringLiteral("INSC_MUNIC"), QStringLiteral("EMAIL_CONT"), QStringLiteral("SITE"),
        QStringLiteral("ID_RAMO"),    QStringLiteral("CNAE"),       QStringLiteral("SIMPLES"),
        QStringLiteral("LOGO")};
    QStringList todas = colunas;
    for (const QString &uf : EstadosEmitente())
        todas << QStringLiteral("IE_ST_") + uf;

    try {
        platform::db::Transaction transacao(conexao);
        // The row count and the write share the transaction. The inner block ends the counting
        // query before the writing one is created.
        bool existe = false;
        {
            platform::db::Query q(conexao, QStringLiteral("select count(*) from TB_EMITENTE"), &transacao);
            q.open();
            existe = q.field(0).asInteger() > 0;
        }
        QString sql;
        if (existe) {
            QStringList atribuicoes;
            for (const QString &c : todas)
                atribuicoes << c + QStringLiteral(" = :") + c;
            // There is no where clause: the update relies on the table holding a single row.
            sql = QStringLiteral("update TB_EMITENTE set ") + atribuicoes.join(QStringLiteral(", "));
        } else {
            // With columns NOME and SITE this gives "(ID_EMITENTE, NOME, SITE) values (1, :NOME,
            // :SITE)". The leading colon in the pattern serves the first name, and the separator
            // ", :" the others. The key is fixed at 1.
            sql = QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, %1) values (1, :%2)")
                      .arg(todas.join(QStringLiteral(", ")), todas.join(QStringLiteral(", :")));
        }
        platform::db::Query q(conexao, sql, &transacao);
        texto(q, QStringLiteral("NOME"), d.nome);
        texto(q, QStringLiteral("NOME_FANTA"), d.fantasia);
        texto(q, QStringLiteral("CONTATO"), d.contato);
        texto(q, QStringLiteral("END_CEP"), d.cep);
        texto(q, QStringLiteral("END_TIPO"), d.tipo);
        texto(q, QStringLiteral("END_LOGRAD"), d.logradouro);
        texto(q, QStringLiteral("END_NUMERO"), d.numero);
        texto(q, QStringLiteral("END_COMPLE"), d.complemento);
        texto(q, QStringLiteral("END_BAIRRO"), d.bairro);
        // The mark 0 is turned into null, so no reference to a city numbered 0 is stored.
        if (d.idCidade == 0)
            q.param(QStringLiteral("ID_CIDADE")).setNull();
        else
            q.param(QStringLiteral("ID_CIDADE")).setInteger(d.idCidade);
        texto(q, QStringLiteral("DDD_COMER"), d.ddd);
        texto(q, QStringLiteral("FONE_COMER"), d.fone);
        texto(q, QStringLiteral("DDD_FAX"), d.dddFax);
        texto(q, QStringLiteral("FONE_FAX"), d.foneFax);
        texto(q, QStringLiteral("DDD_CELUL"), d.dddCelular);
        texto(q, QStringLiteral("FONE_CELUL"), d.foneCelular);
        texto(q, QStringLiteral("CNPJ"), d.cnpj);
        texto(q, QStringLiteral("INSC_ESTAD"), d.inscricaoEstadual.toUpper());
        texto(q, QStringLiteral("INSC_MUNIC"), d.inscricaoMunicipal);
        texto(q, QStringLiteral("EMAIL_CONT"), d.email);
        texto(q, QStringLiteral("SITE"), d.site);
        if (d.idRamo == 0)
            q.param(QStringLiteral("ID_RAMO")).setNull();
        else
            q.param(QStringLiteral("ID_RAMO")).setInteger(d.idRamo);
        texto(q, QStringLiteral("CNAE"), d.cnae);
        // Never null: whatever is not "S" is stored as "N". CodigoRegimeTributario makes the same
        // comparison, which keeps this column and EMITENTE_CRT in agreement.
        q.param(QStringLiteral("SIMPLES"))
            .setString(d.simples == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
        // An empty picture clears the stored one, so the caller must pass the existing logo back
        // to keep it.
        if (d.logo.isEmpty())
            q.param(QStringLiteral("LOGO")).setNull();
        else
            q.param(QStringLiteral("LOGO")).setBlob(d.logo);
        for (const QString &uf : EstadosEmitente())
            texto(q, QStringLiteral("IE_ST_") + uf, d.inscricoesST.value(uf));
        q.execute();

        // The company's parameters (shared rows), committed with the row; an empty description keeps the
        // stored one.
        const auto parametro = [&conexao, &transacao](const QString &chave, const QString &valor,
                                                      const QString &descricao) {
            // RDB$DATABASE is Firebird's one-row system table; it supplies exactly one source row,
            // so the merge either updates the matching parameter or inserts it. Employee 0 marks
            // the row shared by the whole company, and without that condition an employee's own
            // row could be changed.
            platform::db::Query p(
                conexao,
                QStringLiteral(
                    "merge into TB_PARAMETRO P using (select 1 as UM from RDB$DATABASE) N "
                    "on P.INFORMACAO = :CHAVE and P.ID_FUNCIONARIO = 0 "
                    "when matched then update set CONTEUDO = :CONTEUDO, "
                    "DESCRICAO = coalesce(:DESCRICAO, P.DESCRICAO) "
                    "when not matched then insert (ID_PARAMETRO, INFORMACAO, CONTEUDO, DESCRICAO, "
                    "ID_FUNCIONARIO) values (next value for GEN_TB_PARAMETRO_ID, :CHAVE, :CONTEUDO, "
                    ":DESCRICAO, 0)"),
                &transacao);
            p.param(QStringLiteral("CHAVE")).setString(chave);
            p.param(QStringLiteral("CONTEUDO")).setString(valor);
            // Null, not empty text, is what lets coalesce fall through to the stored description.
            // On an insert there is nothing to keep, so the description stays null.
            if (descricao.isEmpty())
                p.param(QStringLiteral("DESCRICAO")).setNull();
            else
                p.param(QStringLiteral("DESCRICAO")).setString(descricao);
            p.execute();
        };
        parametro(QStringLiteral("EMITENTE_CRT"), CodigoRegimeTributario(d), QString());
        // Without the service these two parameters are left as they are, neither cleared nor
        // updated.
        if (d.usuarioIMendes) {
            parametro(QStringLiteral("IMENDES_COD_FAIXA"), CodigoFaixa(d.faixa),
                      QStringLiteral("Código da Faixa de enquadramento no Simples Nacional"));
            parametro(QStringLiteral("IMENDES_REGIME_ESPECIAL"), CodigoRegimeEspecial(d.regimeEspecial),
                      QStringLiteral("Regime Especial"));
        }
        transacao.commit();
        return true;
    } catch (const std::exception &) {
        // The reason is not passed on; the caller learns only that the save failed. Leaving the
        // try block has already destroyed the transaction without a commit.
        return false;
    }
}

namespace {

QString valor(const platform::db::Query &q, const QString &coluna)
{
    const platform::db::Field f = q.field(coluna);
    return f.isNull() ? QString() : f.asString().trimmed();
}

} // namespace

// The regime, bracket and special-regime members are not in the view and keep their defaults. They
// must be filled before the structure goes back to GravaEmitente: with Simples "S", a regime still
// at -1 would be stored as code "2".
std::optional<DadosEmitente> LeEmitente(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select VEM.* from V_EMITENTE VEM"));
    q.open();
    if (q.eof())
        return std::nullopt;
    DadosEmitente d;
    const auto v = [&q](const char *coluna) { return valor(q, QString::fromLatin1(coluna)); };
    d.nome = v("NOME");
    d.fantasia = v("NOME_FANTA");
    d.contato = v("CONTATO");
    d.cep = v("END_CEP");
    d.tipo = v("END_TIPO");
    d.logradouro = v("END_LOGRAD");
    d.numero = v("END_NUMERO");
    d.complemento = v("END_COMPLE");
    d.bairro = v("END_BAIRRO");
    d.ddd = v("DDD_COMER");
    d.fone = v("FONE_COMER");
    d.dddFax = v("DDD_FAX");
    d.foneFax = v("FONE_FAX");
    d.dddCelular = v("DDD_CELUL");
    d.foneCelular = v("FONE_CELUL");
    d.cnpj = v("CNPJ");
    d.inscricaoEstadual = v("INSC_ESTAD");
    d.inscricaoMunicipal = v("INSC_MUNIC");
    d.email = v("EMAIL_CONT");
    d.site = v("SITE");
    d.cnae = v("CNAE");
    // A null column arrives as empty text, which toInt() turns into 0, the mark for nothing
    // chosen.
    d.idRamo = v("ID_RAMO").toInt();
    d.simples = v("SIMPLES");
    d.idCidade = v("ID_CIDADE").toInt();
    d.uf = v("UF");
    // The picture is read as raw bytes instead of through the text helper, since trimming would
    // damage binary data.
    const platform::db::Field logo = q.field(QStringLiteral("LOGO"));
    d.logo = logo.isNull() ? QByteArray() : logo.asBytes();
    for (const QString &uf : EstadosEmitente())
        d.inscricoesST.insert(uf, valor(q, QStringLiteral("IE_ST_") + uf));
    return d;
}

QList<QPair<int, QString>> RamosAtividade(platform::db::Connection &conexao)
{
    QList<QPair<int, QString>> r;
    platform::db::Query q(conexao,
                          QStringLiteral("select ID_RAMO, DESCRICAO from TB_RAMO_SIS order by DESCRICAO"));
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(0).asInteger()), q.field(1).asString().trimmed()});
    return r;
}

// Reads back what GravaEmitente stored under employee 0. An empty result means the company has not
// been saved with this parameter yet.
QString RegimeGravadoEmitente(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                                  "'EMITENTE_CRT' and ID_FUNCIONARIO = 0"));
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

} // namespace tavil::backoffice
