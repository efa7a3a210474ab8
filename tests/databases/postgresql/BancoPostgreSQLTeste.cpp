// SPDX-License-Identifier: MIT
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "data/Acompanhante.h"
#include "data/LeitoresDeCampo.h"
#include "databases/AbrirBanco.h"
#include "databases/CriarNoServidor.h"
#include "databases/postgresql/Endereco.h"
#include "dispatch/Declaracoes.h"
#include "tests/databases/postgresql/ServidorDeTeste.h"

namespace tarvo {
namespace {

using apoio::ErroDe;
using apoio::Linhas;
using apoio::ServidorDeTeste;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// A port of this machine on which connections are taken and nothing is ever said; with nobody's
// turn to come, they are not even taken.
class PortaMuda {
  public:
    explicit PortaMuda(bool cheia = false) : soquete_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in lugar{};
        lugar.sin_family = AF_INET;
        lugar.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
        auto* const este = reinterpret_cast<sockaddr*>(&lugar);
        socklen_t tamanho = sizeof lugar;
        EXPECT_EQ(::bind(soquete_, este, tamanho), 0);
        ::listen(soquete_, cheia ? 0 : 9);
        ::getsockname(soquete_, este, &tamanho);
        numero = std::to_string(::ntohs(lugar.sin_port));
        while (cheia && esperando_.size() < 3) {
            esperando_.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
            static_cast<void>(::connect(esperando_.back(), este, tamanho));
        }
    }
    ~PortaMuda() {
        std::ranges::for_each(esperando_, ::close);
        ::close(soquete_);
    }
    PortaMuda(const PortaMuda&) = delete;
    PortaMuda& operator=(const PortaMuda&) = delete;

    std::string numero;

  private:
    int soquete_;
    std::vector<int> esperando_;
};

class BancoPostgreSQL : public testing::Test {
  protected:
    void Executar(const std::string& sql) {
        static_cast<void>(ServidorDeTeste::Executar(endereco, sql));
    }
    void Criar() { CriarNoServidor(endereco); }

    ServidorDeTeste& servidor = ServidorDeTeste::Unico();
    std::string endereco = servidor.BancoNovo();
};

TEST_F(BancoPostgreSQL, ShowsOneMomentOfADeclarationUntilAnotherReadingBegins) {
    Criar();
    Executar(R"(INSERT INTO "tblDRQ" ("NroDRQ", "IE") VALUES (1, 'a'), (2, 'A');
                INSERT INTO "tblContribuinte" ("IE", "RazãoSocial") VALUES ('a', 'antes');
                INSERT INTO "tblPagamento" ("NroDRQ", "Valor") VALUES (1, 10), (2, 20);
                INSERT INTO "tblEstados" ("Código", "UF") VALUES ('1', 'AC'))");
    const auto banco = AbrirBanco(endereco);
    const std::string pagamentos = "select Valor from tblPagamento where NroDRQ = 1";
    const std::string nome = "select RazãoSocial from tblContribuinte where IE = 'A'";
    {
        const LeituraMantida leitura(*banco, "A", 1);
        EXPECT_THAT(Linhas(*banco, pagamentos), ElementsAre("10"));
        Executar(R"(UPDATE "tblPagamento" SET "Valor" = 11; UPDATE "tblEstados" SET "UF" = 'PA';
                    UPDATE "tblContribuinte" SET "RazãoSocial" = 'depois')");
        const LeituraMantida dentro(*banco, "A", 1);
        EXPECT_THAT(Linhas(*banco, pagamentos), ElementsAre("10"));
        EXPECT_THAT(Linhas(*banco, nome), ElementsAre("antes"));
        EXPECT_THAT(Linhas(*banco, "select UF from tblEstados"), ElementsAre("AC"));
    }
    const LeituraMantida leitura(*banco, "A", 1);
    EXPECT_THAT(Linhas(*banco, pagamentos), ElementsAre("11"));
    EXPECT_THAT(Linhas(*banco, nome), ElementsAre("depois"));
    EXPECT_THAT(Linhas(*banco, "select UF from tblEstados"), ElementsAre("PA"));
}

TEST_F(BancoPostgreSQL, ARecordsetKeepsItsRowsWhileAnotherDeclarationIsRead) {
    Criar();
    Executar(R"(INSERT INTO "tblPagamento" ("NroDRQ", "Valor") VALUES (1, 10), (1, 12), (2, 20))");
    const auto banco = AbrirBanco(endereco);
    const auto aberto = banco->OpenRecordset("select Valor from tblPagamento where NroDRQ = 1",
                                             TipoRecordset::ForwardOnly);
    EXPECT_THAT(Linhas(*banco, "select Valor from tblPagamento where NroDRQ = 2"),
                ElementsAre("20"));
    aberto->MoveNext();
    EXPECT_EQ(TextoCampo(aberto->Fields(0)), "12");
    EXPECT_THAT(Linhas(*banco, "select Valor from tblPagamento"), ElementsAre("10", "12", "20"));
    EXPECT_EQ(apoio::NumeroDe(
                  [&] { banco->CreateQueryDef("", "DELETE * FROM tblPagamento")->Execute(); }),
              NumeroErro::BancoSomenteLeitura);
}

TEST_F(BancoPostgreSQL, ReadsOtherTypesAsTheFieldReadersConvertThem) {
    Criar();
    Executar(R"(DROP TABLE "tblPagamento";
        CREATE TABLE "tblPagamento" ("NroDRQ" bigint, "Valor" numeric, "Data" date, ordem bigint);
        INSERT INTO "tblPagamento" VALUES (1, 0.00005, '1999-12-31', 2), (1, 922337203685477.58065,
            '2004-02-29', 1), (1, -0.00015, NULL, 3), (1, 'NaN', 'infinity', 4);
        ALTER TABLE "tblDRQ" ALTER "Ref1" TYPE timestamptz, ALTER "Tipo" TYPE text,
            ALTER "SaldoCredAntDig" TYPE float8, ALTER "DeduçõesST" TYPE money;
        INSERT INTO "tblDRQ" ("NroDRQ", "Ref1", "Tipo", "SaldoCredAntDig", "DeduçõesST", "IE")
            VALUES (1, '2003-07-01 00:00', 'três', 1.5, 1234.56, E'\u00e9'))");
    const auto banco = AbrirBanco(endereco);
    const auto linhas = banco->OpenRecordset(
        "select Valor, Data from tblPagamento where NroDRQ = 1", TipoRecordset::ForwardOnly);
    for (const auto& [valor, data] : {std::pair("922337203685477,5806", "29/02/2004"),
                                      std::pair("0", "31/12/1999"), std::pair("-0,0002", "")}) {
        EXPECT_EQ(TextoCampo(linhas->Fields(0)), valor);
        EXPECT_EQ(TextoCampo(linhas->Fields(1)), data);
        linhas->MoveNext();
    }
    for (const int coluna : {0, 1}) {
        EXPECT_EQ(apoio::NumeroDe([&] { static_cast<void>(linhas->Fields(coluna).Value()); }),
                  NumeroErro::ConversaoDeDado);
    }
    const auto declaracao =
        banco->OpenRecordset("select * from tblDRQ where NroDRQ = 1", TipoRecordset::ForwardOnly);
    EXPECT_EQ(TextoCampo(declaracao->Fields("Ref1")), "01/07/2003");
    EXPECT_EQ(TextoCampo(declaracao->Fields("SaldoCredAntDig")), "1,5");
    EXPECT_EQ(TextoCampo(declaracao->Fields("DeduçõesST")), "1234,56");
    EXPECT_EQ(TextoCampo(declaracao->Fields("IE")), "é");
    EXPECT_THAT(ErroDe([&] { static_cast<void>(declaracao->Fields("Tipo").Value()); }).Descricao(),
                AllOf(HasSubstr("\"três\""), HasSubstr("\"Tipo\"")));
}

TEST_F(BancoPostgreSQL, GoesOnWhenTablesChangeAndConnectionsAreLost) {
    Criar();
    Executar(R"(INSERT INTO "tblPagamento" ("NroDRQ", "Valor") VALUES (1, 10))");
    const auto banco = AbrirBanco(endereco);
    const std::string consulta = "select Valor from tblPagamento where NroDRQ = 1";
    EXPECT_THAT(Linhas(*banco, consulta), ElementsAre("10"));
    Executar(R"(ALTER TABLE "tblPagamento" ALTER "Valor" TYPE float8)");
    EXPECT_THAT(Linhas(*banco, consulta), ElementsAre("10"));
    servidor.Matar();
    servidor.Iniciar();
    EXPECT_THAT(Linhas(*banco, consulta), ElementsAre("10"));
    Executar(R"(ALTER TABLE "tblPagamento" DROP "Valor")");
    EXPECT_EQ(apoio::NumeroDe([&] { Linhas(*banco, consulta); }), NumeroErro::ColunaDesconhecida);
    Executar(R"(DROP TABLE "tblPagamento")");
    EXPECT_EQ(apoio::NumeroDe([&] { Linhas(*banco, consulta); }), NumeroErro::TabelaInexistente);
}

TEST_F(BancoPostgreSQL, WhatItCannotReadItRefusesWithTheWayOutAndWithoutThePassword) {
    const std::string banco = endereco.substr(endereco.find("@/") + 2);
    const std::string comSenha = "postgresql://leitor:segredo@/" + banco;
    const auto recusa = [](const std::string& onde, NumeroErro numero, const std::string& texto) {
        const Erro erro = ErroDe([&] { AbrirBanco(onde); });
        EXPECT_EQ(erro.Numero(), numero) << erro.Descricao();
        EXPECT_THAT(erro.Descricao(), AllOf(HasSubstr(texto), Not(HasSubstr("segredo"))));
    };
    recusa(comSenha, NumeroErro::TabelaInexistente, "criar");
    Criar();
    recusa(comSenha, NumeroErro::SemPermissaoDeLeitura, "GRANT SELECT");
    Executar("GRANT SELECT ON ALL TABLES IN SCHEMA public TO leitor");
    Executar(R"(ALTER TABLE "tblEstados" ADD outra text; REVOKE SELECT ON "tblEstados" FROM leitor;
                GRANT SELECT ("Código", "UF", "Estado", ordem) ON "tblEstados" TO leitor)");
    EXPECT_EQ(LerDeclaracoes(*AbrirBanco(comSenha)).size(), 0U);
    Executar(R"(ALTER TABLE "tblVELO" DROP ordem)");
    recusa(comSenha, NumeroErro::ColunaDesconhecida, "\"tblVELO\"; cria-se com ALTER TABLE");
    recusa("postgresql://leitor:segredos@/" + banco, NumeroErro::SenhaRecusada, "senha");
    recusa("postgresql://leitor@/" + banco, NumeroErro::SenhaRecusada, "senha");
    recusa("postgresql://leitor:segredo@/nenhum" + banco.substr(banco.find('?')),
           NumeroErro::BancoNaoEncontrado, "nenhum");
    recusa("postgresql://leitor:segredo@localhost:1/x", NumeroErro::ServidorInacessivel, "refused");
    recusa("postgresql://leitor:segredo@[x/y", NumeroErro::ChamadaInvalida, "postgresql://USUÁRIO");
    recusa("postgresql://leitor@x/y?password=segredo&z=1", NumeroErro::ChamadaInvalida, "USUÁRIO");
    EXPECT_TRUE(postgresql::TemSenha("postgresql://x/y?password=segredo&z=1"));
}

TEST_F(BancoPostgreSQL, PassesOverServersThatDoNotAnswerAndStopsWaitingWhenTold) {
    Criar();
    const PortaMuda muda;
    const PortaMuda cheia(true);
    const std::string mudas = "127.0.0.1:" + muda.numero + ",127.0.0.1:" + cheia.numero;
    const std::string pasta = endereco.substr(endereco.find("host=") + 5);
    const std::string banco = endereco.substr(endereco.find("@/") + 1);
    const std::string espera = "?connect_timeout=1";
    const auto ligado = AbrirBanco("postgresql://dono@/" + banco.substr(1, banco.find('?') - 1) +
                                   espera + "&host=127.0.0.1,127.0.0.1," + pasta +
                                   "&port=" + muda.numero + "," + cheia.numero + ",5432");
    EXPECT_EQ(LerDeclaracoes(*ligado).size(), 0U);
    const Erro erro = ErroDe([&] { AbrirBanco("postgresql://dono@" + mudas + "/x" + espera); });
    EXPECT_EQ(erro.Numero(), NumeroErro::ServidorInacessivel);
    EXPECT_THAT(erro.Descricao(), AllOf(HasSubstr(muda.numero + " não respondeu em 1 s"),
                                        HasSubstr("port " + cheia.numero + " failed")));
    EXPECT_EQ(apoio::NumeroDe([&] { AbrirBanco("postgresql://x/y?connect_timeout=1s"); }),
              NumeroErro::ChamadaInvalida);
    struct : Acompanhante {
        bool Continuar(std::chrono::milliseconds /*aguardando*/) override { return false; }
    } cancela;
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(apoio::NumeroDe([&] {
                  AbrirBanco("postgresql://dono@" + mudas + "/x", {.acompanhante = &cancela});
              }),
              NumeroErro::Cancelado);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(500));
}

TEST_F(BancoPostgreSQL, ATimeLimitOfTheServersIsAnErrorAndTheNextQueryRuns) {
    Criar();
    const std::string consulta = "select * from tblPagamento where NroDRQ = 1";
    Executar(R"(ALTER TABLE "tblPagamento" RENAME TO p; CREATE VIEW "tblPagamento" AS
                    SELECT 1 AS "NroDRQ", pg_sleep(9)::text AS "Valor", 1 AS ordem;
                ALTER ROLE dono SET statement_timeout = '100ms')");
    const auto lento = AbrirBanco(endereco);
    EXPECT_EQ(apoio::NumeroDe([&] { lento->OpenRecordset(consulta, TipoRecordset::ForwardOnly); }),
              NumeroErro::FalhaDoServidor);
    Executar(R"(ALTER ROLE dono RESET statement_timeout; DROP VIEW "tblPagamento";
                ALTER TABLE p RENAME TO "tblPagamento")");
    EXPECT_TRUE(lento->OpenRecordset(consulta, TipoRecordset::ForwardOnly)->EOF_());
}

}  // namespace
}  // namespace tarvo
